#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct Options;
struct Script;
struct ScriptCommand;
class ScriptRunner;

// One script command, whole: the parser checks its words, --help and docs/ARCHITECTURE.md list
// it, the runner calls its handler, a recording writes it.
struct ScriptVerb {
    const char* name;
    size_t least;  // words after the name; the last one it takes runs to the end of the line
    size_t most;
    const char* usage;
    const char* description;
    // A command of the run, called in turn; false: stop the run. Null for a header command.
    bool (ScriptRunner::*run)(const Script&, const ScriptCommand&);
    // A header command sets the run up before it starts, as an option would, and stands before
    // every other command; throws OptionError for a value it cannot use. Null for the others.
    void (*setUp)(const ScriptCommand&, Options&);
    // A recording writes the line as it stands. The others it writes by what they did: the
    // frames they ran, the input they fed, the facts of the run.
    bool recordedAsWritten;

    bool IsHeader() const { return setUp != nullptr; }
    std::string Expected() const { return std::string("expected: ") + usage; }
};

// In the order --help lists them.
std::span<const ScriptVerb> ScriptVerbs();
// Null when no command has that name.
const ScriptVerb* FindScriptVerb(std::string_view name);

}  // namespace app
