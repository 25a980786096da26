#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/math/Rect.h"

namespace app {

struct Options {
    bool headless = false;
    std::string script;           // empty: play until the player quits
    std::string trace;            // "-" = standard output
    std::string screenshots = ".";
    std::optional<std::string> prefs;  // empty: the per-user store
    std::optional<std::string> scene;  // empty: the title scene
    std::optional<uint64_t> seed;      // empty: from the clock
    std::optional<std::string> language;
    std::optional<int> day;
    bool offline = false;
    bool watch = false;  // the window reloads the scene when a content file changes
    engine::SizeI size{960, 640};
    int frames = -1;  // -1: until the script ends or the player quits
    std::string screenshot;
    bool help = false;
    bool version = false;
};

// A command line the game cannot run with, found while reading it or when a file it names
// cannot be written: the process exits with 2.
class OptionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Throws OptionError naming the bad option.
Options ParseCommandLine(int argc, const char* const* argv);
const char* Usage();
// Usage() and the script commands.
std::string Help();

}  // namespace app
