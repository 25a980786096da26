#include "app/script/ScriptVerbs.h"

#include <algorithm>

#include "app/script/ScriptRunner.h"

namespace app {

std::span<const ScriptVerb> ScriptVerbs() {
    static constexpr ScriptVerb verbs[] = {
        {"wait", 1, 1, "wait SECONDS", "runs the game that long, in whole frames", &ScriptRunner::Wait},
        {"frames", 1, 1, "frames N", "runs N frames", &ScriptRunner::Frames},
        {"click", 1, 1, "click NAME", "clicks the button on object NAME, or one bound to operation NAME",
         &ScriptRunner::Click},
        {"down", 1, 1, "down NAME", "presses a button, found as click finds it, and holds it", &ScriptRunner::Down},
        {"up", 1, 1, "up NAME", "lets a button go, found as click finds it", &ScriptRunner::Up},
        {"key", 2, 2, "key BUTTON down|up", "holds an input button (Jump, Attack, Pause, ...) or lets it go",
         &ScriptRunner::Key},
        {"axis", 2, 2, "axis NAME VALUE", "holds the Horizontal or Vertical axis at VALUE, -1 to 1",
         &ScriptRunner::Axis},
        {"teleport", 1, 2, "teleport NAME | teleport X Y", "puts the pirate on an object or at a point",
         &ScriptRunner::Teleport},
        {"pref", 2, 2, "pref KEY VALUE", "saves a whole number in the preferences", &ScriptRunner::Pref},
        {"load", 1, 1, "load SCENE", "loads a scene at once", &ScriptRunner::Load},
        {"shot", 1, 1, "shot NAME", "writes the screen to NAME.png in --screenshots", &ScriptRunner::Shot},
        {"dump", 0, 0, "dump", "writes a state record to the trace", &ScriptRunner::Dump},
        {"inspect", 1, 1, "inspect NAME", "writes an inspect record of an object to the trace",
         &ScriptRunner::Inspect},
        {"ad", 1, 1, "ad watch | ad close", "ends the advertisement on screen, watched or closed", &ScriptRunner::Ad},
        {"quit", 0, 0, "quit", "writes a quit record and ends the run", &ScriptRunner::Quit},
        {"set", 3, 3, "set NAME COMPONENT.FIELD VALUE",
         "sets a field of an object's component; VALUE is JSON, else text", &ScriptRunner::Set},
    };
    return verbs;
}

const ScriptVerb* FindScriptVerb(std::string_view name) {
    auto verbs = ScriptVerbs();
    auto found = std::find_if(verbs.begin(), verbs.end(), [&](const ScriptVerb& verb) { return verb.name == name; });
    return found == verbs.end() ? nullptr : &*found;
}

}  // namespace app
