# Run at build time: cmake -DSOURCE=<repo content> -DDESTINATION=<build content> -P MirrorContent.cmake
# file(COPY) skips files whose copy already has the same time stamp, so an unchanged tree costs
# a directory walk. Files deleted from the source stay in the build until it is cleaned.
if(EXISTS "${SOURCE}")
  file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}")
endif()
