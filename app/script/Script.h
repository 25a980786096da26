#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// A script line that cannot be run; what() reads "FILE:LINE: message", or "FILE: message" for
// a file that cannot be read at all.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
    ScriptError(const std::string& file, const std::string& message) : std::runtime_error(file + ": " + message) {}
};

struct ScriptVerb;

// One command of a script, with its words (double quotes keep blanks inside one word).
struct ScriptCommand {
    int line = 0;
    const ScriptVerb* verb = nullptr;
    std::vector<std::string> args;
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;

    // Every line is checked here, before anything runs: an unknown command or a wrong number
    // of words fails at once. Names are checked when the line runs.
    static Script Parse(const std::string& file, std::istream& text);
    static Script Load(const std::string& path);

    ScriptError ErrorAt(const ScriptCommand& command, const std::string& message) const {
        return ScriptError(file, command.line, message);
    }
};

// A word as a script line holds it, for Parse to read back the same: in double quotes when it
// is empty or has blanks, quotes, backslashes or a '#'.
std::string ScriptWord(const std::string& word);

}  // namespace app
