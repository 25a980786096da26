#include "engine/system/Paths.h"

#include <cstdlib>

namespace engine {

std::string ContentDirectory() {
    if (const char* configured = std::getenv("CUTLASS_CONTENT"); configured && *configured) return configured;
    return CUTLASS_BUILD_CONTENT_DIR;
}

}  // namespace engine
