#pragma once

#include <string>

namespace engine {

// The content directory: $CUTLASS_CONTENT when set, else the build's own content directory.
std::string ContentDirectory();

}  // namespace engine
