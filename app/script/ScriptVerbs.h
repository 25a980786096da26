#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct Script;
struct ScriptCommand;
class ScriptRunner;

// One script command, whole: the parser checks its words, --help and docs/ARCHITECTURE.md list
// it, the runner calls its handler.
struct ScriptVerb {
    const char* name;
    size_t least;  // words after the name; the last one it takes runs to the end of the line
    size_t most;
    const char* usage;
    const char* description;
    bool (ScriptRunner::*run)(const Script&, const ScriptCommand&);  // false: stop the run

    std::string Expected() const { return std::string("expected: ") + usage; }
};

// In the order --help lists them.
std::span<const ScriptVerb> ScriptVerbs();
// Null when no command has that name.
const ScriptVerb* FindScriptVerb(std::string_view name);

}  // namespace app
