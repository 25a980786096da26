/*
 * Holds the script language as one constant table, where a row pairs a command's name and word
 * limits with its help text and the function that carries it out. ScriptVerbs hands out the whole
 * table and FindScriptVerb searches it by name, so both give the same rows. A row has either a
 * setUp function from ScriptHeader or a run handler from ScriptRunner, and IsHeader tells the two
 * kinds apart by that.
 */
#include "app/script/ScriptVerbs.h"

#include <algorithm>

#include "app/script/ScriptHeader.h"
#include "app/script/ScriptRunner.h"

namespace app {

// ScriptRunner names this function as a friend because its handlers are private: their addresses
// can be taken here, but not in a table at namespace scope.
std::span<const ScriptVerb> ScriptVerbs() {
    using Header = ScriptHeader;
    using Runner = ScriptRunner;
    // Rows are filled by position, in the order ScriptVerb declares its fields. Exactly one of run
    // and setUp is non-null in each row. Swapping those two would not compile, as their types
    // differ, but swapping least and most would go unnoticed. Teleport shows a range: 1 word for
    // NAME, 2 for X Y.
    static constexpr ScriptVerb verbs[] = {
        {"scene", 1, 1, "scene NAME", "header: the run starts in scene NAME (as --scene)", nullptr, &Header::Scene,
         false},
        {"seed", 1, 1, "seed N", "header: the seed of the random draws (as --seed)", nullptr, &Header::Seed, false},
        {"language", 1, 1, "language CODE", "header: the device language (as --language)", nullptr,
         &Header::Language, false},
        {"day", 1, 1, "day N", "header: the device's day of the month (as --day)", nullptr, &Header::Day, false},
        {"offline", 0, 0, "offline", "header: the device reports no network (as --offline)", nullptr,
         &Header::Offline, false},
        {"size", 1, 1, "size WxH", "header: the screen size in pixels (as --size)", nullptr, &Header::Size, false},
        {"prefs", 1, 1, "prefs PATH", "header: the preferences store (as --prefs; ':memory:' keeps nothing)", nullptr,
         &Header::Prefs, false},
        {"saved", 2, 2, "saved KEY VALUE", "header: a whole number the store holds as the run starts", nullptr,
         &Header::Saved, false},
        {"wait", 1, 1, "wait SECONDS", "runs the game that long, in whole frames", &Runner::Wait, nullptr, false},
        {"frames", 1, 1, "frames N", "runs N frames", &Runner::Frames, nullptr, false},
        {"click", 1, 1, "click NAME", "clicks the button on object NAME, or one bound to operation NAME",
         &Runner::Click, nullptr, true},
        {"down", 1, 1, "down NAME", "presses a button, found as click finds it, and holds it", &Runner::Down, nullptr,
         true},
        {"up", 1, 1, "up NAME", "lets a button go, found as click finds it", &Runner::Up, nullptr, true},
        {"key", 2, 2, "key BUTTON down|up", "holds an input button (Jump, Attack, Pause, Submit, Cancel, ...) or lets it go",
         &Runner::Key, nullptr, false},
        {"axis", 2, 2, "axis NAME VALUE", "holds the Horizontal or Vertical axis at VALUE, -1 to 1", &Runner::Axis,
         nullptr, true},
        {"input", 2, 2, "input KEY down|up", "a key or pad button by its window name (Space, Left, PadA, ...) goes down or up",
         &Runner::InputKey, nullptr, false},
        {"pad", 2, 2, "pad AXIS VALUE", "holds the gamepad's stick on LeftX or LeftY at VALUE, -1 to 1, up +",
         &Runner::Pad, nullptr, false},
        {"stick", 2, 2, "stick AXIS VALUE", "holds the on-screen joystick on Horizontal or Vertical at VALUE, -1 to 1",
         &Runner::Stick, nullptr, false},
        {"pointer", 3, 3, "pointer ID down|up|off NAME",
         "pointer ID (0 the mouse) goes down on button NAME, up on it (a click) or off it, next frame",
         &Runner::Pointer,
         nullptr, false},
        {"teleport", 1, 2, "teleport NAME | teleport X Y", "puts the pirate on an object or at a point",
         &Runner::Teleport, nullptr, true},
        {"pref", 2, 2, "pref KEY VALUE", "saves a whole number in the preferences", &Runner::Pref, nullptr, true},
        {"load", 1, 1, "load SCENE", "loads a scene at once", &Runner::Load, nullptr, true},
        {"shot", 1, 1, "shot NAME", "writes the screen to NAME.png in --screenshots", &Runner::Shot, nullptr, true},
        {"dump", 0, 0, "dump", "writes a state record to the trace", &Runner::Dump, nullptr, true},
        {"inspect", 1, 1, "inspect NAME", "writes an inspect record of an object to the trace", &Runner::Inspect,
         nullptr, true},
        {"ad", 1, 1, "ad watch | ad close", "ends the advertisement on screen, watched or closed", &Runner::Ad, nullptr,
         true},
        {"app", 1, 1, "app background | app foreground",
         "the app goes to the background (a phone's home screen, a minimized window) or comes back", &Runner::App,
         nullptr, false},
        {"quit", 0, 0, "quit", "writes a quit record and ends the run", &Runner::Quit, nullptr, true},
        {"set", 3, 3, "set NAME COMPONENT.FIELD VALUE",
         "sets a field of an object's component; VALUE is JSON, else text", &Runner::Set, nullptr, true},
    };
    // The span takes its length from the array, so a new row needs no count changed.
    return verbs;
}

// The result points into the static table, not the local span, so it stays valid after the return
// and must not be freed.
const ScriptVerb* FindScriptVerb(std::string_view name) {
    auto verbs = ScriptVerbs();
    // Compares the text, case included, and stops at the first match: "shot" finds its row, while
    // "Shot" or an empty name runs to the end and gives null.
    auto found = std::find_if(verbs.begin(), verbs.end(), [&](const ScriptVerb& verb) { return verb.name == name; });
    return found == verbs.end() ? nullptr : &*found;
}

}  // namespace app
