#include "engine/system/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ConfiguredContentDirectory() {
    if (const char* configured = std::getenv("CUTLASS_CONTENT"); configured && *configured) return configured;
    return std::nullopt;
}

// Found from the program's own place, so an install works under any prefix or root. Looked
// for once a run: the program stays where it is, and every text drawn asks for the font's folder.
const std::optional<std::string>& InstalledContentDirectory() {
    static const std::optional<std::string> installed = []() -> std::optional<std::string> {
        std::error_code error;
        fs::path program = fs::canonical("/proc/self/exe", error);
        if (error) return std::nullopt;
        fs::path content = program.parent_path() / CUTLASS_INSTALLED_CONTENT_FROM_PROGRAM;
        if (!fs::is_directory(content, error)) return std::nullopt;
        return content.lexically_normal().string();
    }();
    return installed;
}

}  // namespace

std::string ContentDirectory() {
    if (auto configured = ConfiguredContentDirectory()) return *configured;
    return InstalledContentDirectory().value_or(CUTLASS_BUILD_CONTENT_DIR);
}

std::string EditedContentDirectory() {
    if (auto configured = ConfiguredContentDirectory()) return *configured;
    if (const auto& installed = InstalledContentDirectory()) return *installed;
    // A build run far from its sources has only its own copy.
    std::error_code error;
    if (fs::is_directory(CUTLASS_SOURCE_CONTENT_DIR, error)) return CUTLASS_SOURCE_CONTENT_DIR;
    return CUTLASS_BUILD_CONTENT_DIR;
}

std::string DataDirectory() {
    fs::path base;
    // Relative values are invalid for XDG variables and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = getpwuid(getuid());
            home = user ? user->pw_dir : nullptr;
        }
        if (!home || !*home) throw std::runtime_error("no home directory to keep saved progress in");
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "cutlass-coast").string();
}

}  // namespace engine
