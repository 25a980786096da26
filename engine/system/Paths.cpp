#include "engine/system/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace engine {
namespace {

std::optional<std::string> ConfiguredContentDirectory() {
    if (const char* configured = std::getenv("CUTLASS_CONTENT"); configured && *configured) return configured;
    return std::nullopt;
}

}  // namespace

std::string ContentDirectory() { return ConfiguredContentDirectory().value_or(CUTLASS_BUILD_CONTENT_DIR); }

std::string EditedContentDirectory() {
    if (auto configured = ConfiguredContentDirectory()) return *configured;
    // A build run far from its sources has only its own copy.
    std::error_code error;
    if (std::filesystem::is_directory(CUTLASS_SOURCE_CONTENT_DIR, error)) return CUTLASS_SOURCE_CONTENT_DIR;
    return CUTLASS_BUILD_CONTENT_DIR;
}

}  // namespace engine
