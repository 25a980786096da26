#pragma once

#include <string>

namespace engine {

// The content directory: $CUTLASS_CONTENT when set, else the build's own content directory.
std::string ContentDirectory();
// The directory to read while content is being edited (--watch): $CUTLASS_CONTENT when set,
// else the content/ of the sources this build was made from while it is there, else the build's
// own. The build's own keeps the font either way.
std::string EditedContentDirectory();

}  // namespace engine
