#pragma once

#include <span>

namespace app {

struct Options;
struct Script;
struct ScriptCommand;
struct ScriptVerb;

// The commands at the top of a script that set its run up before the run starts: the scene it
// starts in, the seed, the device's facts and the saved progress, so that a script (a recording
// always) carries all that makes its run the same run again.
class ScriptHeader {
public:
    // Each header command's fact takes the place of the option's. Throws ScriptError at the line
    // of a value the option would refuse.
    static void Apply(const Script& script, Options& options);

private:
    // The table names the handlers.
    friend std::span<const ScriptVerb> ScriptVerbs();

    static void Scene(const ScriptCommand& command, Options& options);
    static void Seed(const ScriptCommand& command, Options& options);
    static void Language(const ScriptCommand& command, Options& options);
    static void Day(const ScriptCommand& command, Options& options);
    static void Offline(const ScriptCommand& command, Options& options);
    static void Size(const ScriptCommand& command, Options& options);
    static void Prefs(const ScriptCommand& command, Options& options);
    static void Saved(const ScriptCommand& command, Options& options);
};

}  // namespace app
