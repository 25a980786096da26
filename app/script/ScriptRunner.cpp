/*
 * Plays a parsed script against the host, one command after another. Each verb points to a handler
 * that checks its words, acts on the engine and returns whether the run goes on; a word or name
 * that does not fit throws a ScriptError with the command's line. Time passes only in the handlers
 * that run frames, so the commands between them take effect at the same point of the run. Pointer
 * lines are put off: they wait in pointerLines_ until the UI asks for its pointers.
 */
#include "app/script/ScriptRunner.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "app/script/ScriptRecorder.h"
#include "app/trace/StateRecord.h"
#include "app/trace/Trace.h"
#include "engine/core/ComponentType.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

double Number(const Script& script, const ScriptCommand& command, const std::string& text) {
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stod stops at the first character it cannot read, so used has to reach the end: "1.5s"
    // stops after 3 of its 4 characters and is refused. It also reads "inf" and "nan", which the
    // finite check turns away.
    if (used != text.size() || !std::isfinite(value))
        throw script.ErrorAt(command, "expected a number, not '" + text + "'");
    return value;
}

// Goes through a double, which holds every 32-bit integer exactly, so "2.0" and "1e3" pass as 2
// and 1000 while "2.5" does not. The range is checked before the cast, since casting a double that
// does not fit an int is undefined.
int WholeNumber(const Script& script, const ScriptCommand& command, const std::string& text) {
    double value = Number(script, command, text);
    if (value != std::floor(value) || value < INT32_MIN || value > INT32_MAX)
        throw script.ErrorAt(command, "expected a whole number, not '" + text + "'");
    return static_cast<int>(value);
}

// A number the command can use as it is: a coordinate that fits a float, an axis within its reach.
double NumberFrom(const Script& script, const ScriptCommand& command, const std::string& text, double least,
                  double most) {
    double value = Number(script, command, text);
    if (value < least || value > most) {
        char range[64];
        std::snprintf(range, sizeof range, "from %g to %g", least, most);
        throw script.ErrorAt(command, "expected a number " + std::string(range) + ", not '" + text + "'");
    }
    return value;
}

// Checked as a double first, because a value beyond the float's range cannot be cast to it: 1e39
// is refused, as the largest float is about 3.4e38.
float Coordinate(const Script& script, const ScriptCommand& command, const std::string& text) {
    constexpr double kReach = std::numeric_limits<float>::max();
    return static_cast<float>(NumberFrom(script, command, text, -kReach, kReach));
}

// The last word of `key` and `input`.
bool DownOrUp(const Script& script, const ScriptCommand& command) {
    const std::string& word = command.args.back();
    if (word != "down" && word != "up") throw script.ErrorAt(command, command.verb->Expected());
    return word == "down";
}

// The game's own axes, which `axis` and `stick` hold.
const std::string& GameAxis(const Script& script, const ScriptCommand& command) {
    const std::string& axis = command.args[0];
    if (axis != "Horizontal" && axis != "Vertical")
        throw script.ErrorAt(command, "the axes are Horizontal and Vertical, not '" + axis + "'");
    return axis;
}

// Both ends count, so -1 and 1 are full tilt; 1.01 is an error and is not clamped.
float AxisValue(const Script& script, const ScriptCommand& command) {
    return static_cast<float>(NumberFrom(script, command, command.args[1], -1, 1));
}

// Screenshot names stay inside the screenshot directory.
bool IsPlainFileName(const std::string& name) {
    // With no leading dot and no slash let through, a name can be neither ".." nor a path:
    // "deck-2.a" passes, "../deck" does not.
    if (name.empty() || name[0] == '.') return false;
    // The cast matters: std::isalnum is undefined for a negative char, which a byte of UTF-8 text
    // may be.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

engine::SceneObject* FirstWithComponent(engine::Engine& engine, const engine::ComponentType& type) {
    engine::SceneObject* found = nullptr;
    engine.VisitObjects([&](engine::SceneObject& object) {
        // The visit goes on after a match, so this check keeps the first object found. Only the
        // object has to be active; whether the component is enabled is not asked.
        if (found || !object.activeInHierarchy()) return;
        for (const auto& component : object.components())
            if (&component->type() == &type) {
                found = &object;
                return;
            }
    });
    return found;
}

}  // namespace

ScriptRunner::ScriptRunner(ScriptHost& host, const GameProbe& probe, std::string screenshotDir,
                           ScriptRecorder* recorder)
    : host_(host), probe_(probe), screenshotDir_(std::move(screenshotDir)), recorder_(recorder) {
    // The callback holds this, so the runner must stay where it is while set, and the destructor
    // takes the callback off.
    host_.engine().ui().SetResolvedPointers([this] { TouchButtons(); });
}

ScriptRunner::~ScriptRunner() { host_.engine().ui().SetResolvedPointers(nullptr); }

// Header commands are passed over, as ScriptHeader::Apply deals with them. A handler's false ends
// the run without an error. Pointer lines keep the addresses of the script and its command, so the
// script must outlive the frame that takes them.
void ScriptRunner::Run(const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        const ScriptVerb& verb = *command.verb;
        if (verb.IsHeader()) continue;
        // Written before it runs, so that a replay meets what the command set off after it.
        if (recorder_ && verb.recordedAsWritten) recorder_->Copy(command);
        if (!(this->*verb.run)(script, command)) return;
    }
}

// False means that the host will run no more frames, and it travels through the handler to end the
// script. A count of 0 runs nothing and lets the script go on.
bool ScriptRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        if (!host_.RunFrame()) return false;
    return true;
}

bool ScriptRunner::Wait(const Script& script, const ScriptCommand& command) {
    double seconds = Number(script, command, command.args[0]);
    if (seconds < 0) throw script.ErrorAt(command, "cannot wait a negative time");
    // Rounds to the nearest whole frame: were a frame 0.02 seconds, a wait of 0.5 would run 25. A
    // wait under half a frame runs none.
    double frames = std::round(seconds / engine::HeadlessDriver::kFrameSeconds);
    // Compared while still a double, since a count above INT32_MAX could not be cast to int.
    if (frames > INT32_MAX) {
        auto longest = static_cast<long long>(INT32_MAX * engine::HeadlessDriver::kFrameSeconds);
        throw script.ErrorAt(command, "cannot wait longer than " + std::to_string(longest) + " seconds");
    }
    return RunFrames(static_cast<int>(frames));
}

bool ScriptRunner::Frames(const Script& script, const ScriptCommand& command) {
    int frames = WholeNumber(script, command, command.args[0]);
    if (frames < 0) throw script.ErrorAt(command, "cannot run a negative number of frames");
    return RunFrames(frames);
}

// Acts on the button at once, between frames and without a pointer, unlike the pointer lines.
bool ScriptRunner::Click(const Script& script, const ScriptCommand& command) {
    InteractableButton(script, command, command.args[0]).Click();
    return true;
}

bool ScriptRunner::Down(const Script& script, const ScriptCommand& command) {
    InteractableButton(script, command, command.args[0]).Press();
    return true;
}

bool ScriptRunner::Up(const Script& script, const ScriptCommand& command) {
    // Looks for the button without asking whether it is interactable, so one that was disabled
    // while held down can still be let go.
    FindButton(script, command, command.args[0]).Release();
    return true;
}

bool ScriptRunner::Key(const Script& script, const ScriptCommand& command) {
    const auto& args = command.args;
    // DownOrUp runs before SetButton is called, so a wrong last word throws with the button
    // untouched.
    if (!host_.engine().input().SetButton(args[0], DownOrUp(script, command)))
        throw script.ErrorAt(command, "no input button is named '" + args[0] + "'");
    return true;
}

bool ScriptRunner::Axis(const Script& script, const ScriptCommand& command) {
    host_.engine().input().SetAxisOverride(GameAxis(script, command), AxisValue(script, command));
    return true;
}

bool ScriptRunner::InputKey(const Script& script, const ScriptCommand& command) {
    host_.engine().input().SetKey(command.args[0], DownOrUp(script, command));
    return true;
}

bool ScriptRunner::Pad(const Script& script, const ScriptCommand& command) {
    const std::string& axis = command.args[0];
    // These are the stick's raw axes, apart from the game's Horizontal and Vertical that GameAxis
    // accepts.
    if (axis != "LeftX" && axis != "LeftY")
        throw script.ErrorAt(command, "the gamepad's axes are LeftX and LeftY, not '" + axis + "'");
    host_.engine().input().SetGamepadAxis(axis, AxisValue(script, command));
    return true;
}

bool ScriptRunner::Stick(const Script& script, const ScriptCommand& command) {
    host_.engine().input().SetVirtualAxis(GameAxis(script, command), AxisValue(script, command));
    return true;
}

bool ScriptRunner::Pointer(const Script& script, const ScriptCommand& command) {
    const auto& args = command.args;
    // The number and the touch are checked now, so a mistake in them shows at once. The button's
    // name is looked up only when the touch happens, and an error then still names this line.
    if (WholeNumber(script, command, args[0]) < 0)
        throw script.ErrorAt(command, "a pointer is 0 (the mouse) or more, not " + args[0]);
    if (args[1] != "down" && args[1] != "up" && args[1] != "off")
        throw script.ErrorAt(command, command.verb->Expected());
    // A button's handlers may look at the clock: the touch comes when a pointer would, with the
    // next frame's pointers.
    pointerLines_.emplace_back(&script, &command);
    return true;
}

void ScriptRunner::TouchButtons() {
    // The list is emptied before the first touch, so a line that throws is not tried again with
    // the next frame, and lines added by a handler wait for the next call. Touches come in script
    // order.
    for (auto [script, command] : std::exchange(pointerLines_, {})) TouchButton(*script, *command);
}

void ScriptRunner::TouchButton(const Script& script, const ScriptCommand& command) {
    const auto& args = command.args;
    int pointer = WholeNumber(script, command, args[0]);
    engine::UiSystem& ui = host_.engine().ui();
    if (args[1] == "down") {
        // The button is found by any name that FindButton takes: an object, an @Type or an
        // operation.
        if (!ui.PressButton(pointer, InteractableButton(script, command, args[2])))
            throw script.ErrorAt(command, "the button '" + args[2] + "' is held already");
        return;
    }
    // The button it holds, whatever has become of it since, as a pointer's coming up finds it.
    engine::UiButton* held = ui.ButtonHeldBy(pointer);
    // Here the name must be that of the button's object. A button pressed as @Type is therefore
    // let go by its object's name, and a pointer that holds nothing is an error.
    if (!held || held->object().name() != args[2])
        throw script.ErrorAt(command, "pointer " + args[0] + " holds no button named '" + args[2] + "'");
    // True for "up", a release over the button; false for "off", a release elsewhere.
    ui.ReleaseButton(pointer, args[1] == "up");
}

bool ScriptRunner::Teleport(const Script& script, const ScriptCommand& command) {
    const auto& args = command.args;
    engine::SceneObject& pirate = Pirate(script, command);
    // Two words are a position, one word is an object to go to, which may be written @Type. The
    // target is worked out in full before the pirate moves, so a bad second coordinate leaves him
    // in place.
    engine::Vec2 to = args.size() == 2
                          ? engine::Vec2{Coordinate(script, command, args[0]), Coordinate(script, command, args[1])}
                          : FindObject(script, command, args[0]).transform().position();
    pirate.transform().SetPosition(to);
    return true;
}

bool ScriptRunner::Pref(const Script& script, const ScriptCommand& command) {
    if (command.args[0].empty()) throw script.ErrorAt(command, "a preference key cannot be empty");
    host_.engine().prefs().SetInt(command.args[0], WholeNumber(script, command, command.args[1]));
    return true;
}

bool ScriptRunner::Load(const Script& script, const ScriptCommand& command) {
    const std::string& scene = command.args[0];
    engine::Engine& engine = host_.engine();
    // Asked first, so that a mistyped scene is reported with its line and the current scene stays
    // loaded.
    if (!engine.HasScene(scene)) throw script.ErrorAt(command, "there is no scene named '" + scene + "'");
    engine.LoadSceneNow(scene);
    return true;
}

bool ScriptRunner::Shot(const Script& script, const ScriptCommand& command) {
    const std::string& name = command.args[0];
    if (!IsPlainFileName(name))
        throw script.ErrorAt(command, "a shot's name is letters, digits, '_', '-' and '.', not '" + name + "'");
    // The extension is added here, so `shot deck` saves deck.png, and a name that already ends in
    // .png would get it twice.
    std::filesystem::path path = std::filesystem::path(screenshotDir_) / (name + ".png");
    try {
        host_.SaveScreenshot(path.string());
    } catch (const std::runtime_error& error) {
        // The host's failure is thrown again as a ScriptError, so that it names the line that
        // asked for the shot.
        throw script.ErrorAt(command, error.what());
    }
    return true;
}

bool ScriptRunner::Dump(const Script&, const ScriptCommand&) {
    // Writes the state as it stands between frames; no frame is run for it, so two dumps in a row
    // see the same moment.
    host_.trace().Write("state", DescribeState(host_.engine(), probe_));
    return true;
}

bool ScriptRunner::Inspect(const Script& script, const ScriptCommand& command) {
    host_.trace().Write("inspect", DescribeObject(FindObject(script, command, command.args[0])));
    return true;
}

bool ScriptRunner::Ad(const Script& script, const ScriptCommand& command) {
    const std::string& answer = command.args[0];
    if (answer != "watch" && answer != "close") throw script.ErrorAt(command, command.verb->Expected());
    // An empty finishAd and one that returns false are the same to a script: there is nothing to
    // answer.
    if (!probe_.finishAd || !probe_.finishAd(host_.engine(), answer == "watch"))
        throw script.ErrorAt(command, "no advertisement is on screen");
    return true;
}

bool ScriptRunner::App(const Script& script, const ScriptCommand& command) {
    const std::string& where = command.args[0];
    if (where != "background" && where != "foreground") throw script.ErrorAt(command, command.verb->Expected());
    host_.engine().SetInBackground(where == "background");
    return true;
}

bool ScriptRunner::Quit(const Script&, const ScriptCommand&) {
    host_.trace().Write("quit");
    // False stops Run here, so any commands after this one are not played.
    return false;
}

engine::SceneObject& ScriptRunner::FindObject(const Script& script, const ScriptCommand& command,
                                              const std::string& name) {
    engine::Engine& engine = host_.engine();
    // "@Pirate" asks for the first active object that carries a component type registered as
    // Pirate; anything else is an object's name. An unknown type gets an error of its own, to tell
    // a misspelt type from one that no active object carries.
    if (!name.empty() && name[0] == '@') {
        const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find(name.substr(1));
        if (!type) throw script.ErrorAt(command, "no component type is named '" + name.substr(1) + "'");
        if (engine::SceneObject* found = FirstWithComponent(engine, *type)) return *found;
        throw script.ErrorAt(command, "no active object carries a " + name.substr(1));
    }
    if (engine::SceneObject* found = engine.FindObject(name)) return *found;
    throw script.ErrorAt(command, "no active object is named '" + name + "'");
}

engine::UiButton& ScriptRunner::FindButton(const Script& script, const ScriptCommand& command,
                                           const std::string& name) {
    engine::Engine& engine = host_.engine();
    bool byType = !name.empty() && name[0] == '@';
    // Objects come before operations. Once an object of that name is found the search stays with
    // it: if it has no active button the command fails, even when an operation has the same name.
    if (byType || engine.FindObject(name)) {
        engine::SceneObject& object = FindObject(script, command, name);
        for (engine::UiButton* button : object.GetComponents<engine::UiButton>())
            if (button->isActiveAndEnabled()) return *button;
        throw script.ErrorAt(command, "'" + name + "' has no active button");
    }
    if (engine::UiButton* bound = engine::FindButtonBoundTo(engine, name)) return *bound;
    throw script.ErrorAt(command, "no active object or button operation is named '" + name + "'");
}

engine::UiButton& ScriptRunner::InteractableButton(const Script& script, const ScriptCommand& command,
                                                   const std::string& name) {
    engine::UiButton& button = FindButton(script, command, name);
    // Kept apart from FindButton because only a press needs this; a release has to reach a button
    // that no longer takes presses.
    if (!button.IsInteractable()) throw script.ErrorAt(command, "the button '" + name + "' is not interactable");
    return button;
}

engine::SceneObject& ScriptRunner::Pirate(const Script& script, const ScriptCommand& command) {
    // The probe may leave pirate empty, which counts the same as a scene without one.
    engine::SceneObject* pirate = probe_.pirate ? probe_.pirate(host_.engine()) : nullptr;
    if (!pirate) throw script.ErrorAt(command, "this scene has no pirate");
    return *pirate;
}

bool ScriptRunner::Set(const Script& script, const ScriptCommand& command) {
    engine::SceneObject& object = FindObject(script, command, command.args[0]);
    const std::string& path = command.args[1];
    // Splits at the first dot: "UiText.text" gives the type UiText and the field text. Any later
    // dot stays in the field's name.
    size_t dot = path.find('.');
    if (dot == std::string::npos) throw script.ErrorAt(command, "expected COMPONENT.FIELD, not '" + path + "'");
    std::string typeName = path.substr(0, dot);
    std::string fieldName = path.substr(dot + 1);
    const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find(typeName);
    if (!type) throw script.ErrorAt(command, "no component type is named '" + typeName + "'");
    const engine::SettingField* field = engine::FindSetting(*type, fieldName);
    if (!field) throw script.ErrorAt(command, typeName + " has no field '" + fieldName + "'");
    engine::Component* target = nullptr;
    for (const auto& component : object.components())
        if (&component->type() == type) {
            target = component.get();
            break;
        }
    if (!target) throw script.ErrorAt(command, "'" + object.name() + "' carries no " + typeName);
    // A value that is not JSON is taken as text, so `set Title UiText.text Ahoy there` works.
    nlohmann::json value = nlohmann::json::parse(command.args[2], nullptr, false);
    if (value.is_discarded()) value = command.args[2];
    try {
        // The field checks the value itself; its FieldError is thrown again with the field's name
        // and the script's line.
        field->Set(*target, value, nullptr);
    } catch (const engine::FieldError& error) {
        throw script.ErrorAt(command, fieldName + ": " + error.what());
    }
    return true;
}

}  // namespace app
