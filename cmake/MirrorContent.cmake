# Run at build time: cmake -DSOURCE=<repo content> -DDESTINATION=<build content> -P MirrorContent.cmake
# file(COPY) skips files whose copy already has the same time stamp, so an unchanged tree costs
# a directory walk. Files gone from the source go from the build too, so a deleted scene or
# template is not found there any more; the font, copied by the configure step, stays.
if(EXISTS "${SOURCE}")
  file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}")
  file(GLOB_RECURSE copied RELATIVE "${DESTINATION}" "${DESTINATION}/*")
  foreach(file IN LISTS copied)
    if(NOT EXISTS "${SOURCE}/${file}" AND NOT file MATCHES "^fonts/")
      file(REMOVE "${DESTINATION}/${file}")
    endif()
  endforeach()
endif()
