#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Rect.h"

namespace app {

// How a run goes: from the command line, and from a script's header, whose facts take the
// place of the command line's.
struct Options {
    bool headless = false;
    std::string script;           // empty: play until the player quits
    std::string trace;            // "-" = standard output
    std::string record;           // empty: the run is not recorded
    std::string screenshots = ".";
    std::optional<std::string> prefs;  // empty: the per-user store
    // Put in the store before the run starts (a script's header only).
    std::vector<std::pair<std::string, int32_t>> saved;
    std::optional<std::string> scene;  // empty: the title scene
    std::optional<uint64_t> seed;      // empty: from the clock
    std::optional<std::string> language;
    std::optional<int> day;
    bool offline = false;
    bool watch = false;  // the window reloads the scene when a content file changes
    bool verbose = false;  // the log goes to standard error as well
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
// The readers of option values, for a script's header too; each throws OptionError naming the option.
long long ParseWhole(std::string_view option, const std::string& text, long long least, long long most);
engine::SizeI ParseSize(std::string_view option, const std::string& text);
std::string ParseLanguage(std::string_view option, const std::string& text);
const char* Usage();
// Usage() and the script commands.
std::string Help();

}  // namespace app
