#include "app/script/ScriptRunner.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "app/trace/StateRecord.h"
#include "app/trace/Trace.h"
#include "engine/core/ComponentType.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiButton.h"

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
    if (used != text.size() || !std::isfinite(value))
        throw script.ErrorAt(command, "expected a number, not '" + text + "'");
    return value;
}

int WholeNumber(const Script& script, const ScriptCommand& command, const std::string& text) {
    double value = Number(script, command, text);
    if (value != std::floor(value) || value < INT32_MIN || value > INT32_MAX)
        throw script.ErrorAt(command, "expected a whole number, not '" + text + "'");
    return static_cast<int>(value);
}

// Screenshot names stay inside the screenshot directory.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

engine::SceneObject* FirstWithComponent(engine::Engine& engine, const engine::ComponentType& type) {
    engine::SceneObject* found = nullptr;
    engine.VisitObjects([&](engine::SceneObject& object) {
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

ScriptRunner::ScriptRunner(ScriptHost& host, const GameProbe& probe, std::string screenshotDir)
    : host_(host), probe_(probe), screenshotDir_(std::move(screenshotDir)) {}

void ScriptRunner::Run(const Script& script) {
    for (const ScriptCommand& command : script.commands)
        if (!Execute(script, command)) return;
}

bool ScriptRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        if (!host_.RunFrame()) return false;
    return true;
}

bool ScriptRunner::Execute(const Script& script, const ScriptCommand& command) {
    engine::Engine& engine = host_.tree();
    const std::string& verb = command.verb;
    const auto& args = command.args;

    if (verb == "wait") {
        double seconds = Number(script, command, args[0]);
        if (seconds < 0) throw script.ErrorAt(command, "cannot wait a negative time");
        return RunFrames(static_cast<int>(std::lround(seconds / engine::HeadlessDriver::kFrameSeconds)));
    }
    if (verb == "frames") {
        int frames = WholeNumber(script, command, args[0]);
        if (frames < 0) throw script.ErrorAt(command, "cannot run a negative number of frames");
        return RunFrames(frames);
    }
    if (verb == "click" || verb == "down" || verb == "up") {
        engine::UiButton& button = FindButton(script, command, args[0]);
        if (verb == "up") {
            button.Release();
            return true;
        }
        if (!button.IsInteractable()) throw script.ErrorAt(command, "the button '" + args[0] + "' is not interactable");
        if (verb == "click") button.Click();
        else button.Press();
        return true;
    }
    if (verb == "key") {
        if (args[1] != "down" && args[1] != "up") throw script.ErrorAt(command, "expected: key BUTTON down|up");
        if (!engine.input().SetButton(args[0], args[1] == "down"))
            throw script.ErrorAt(command, "no input button is named '" + args[0] + "'");
        return true;
    }
    if (verb == "axis") {
        if (args[0] != "Horizontal" && args[0] != "Vertical")
            throw script.ErrorAt(command, "the axes are Horizontal and Vertical, not '" + args[0] + "'");
        engine.input().SetAxisOverride(args[0], static_cast<float>(Number(script, command, args[1])));
        return true;
    }
    if (verb == "teleport") {
        engine::SceneObject& pirate = Pirate(script, command);
        engine::Vec2 to = args.size() == 2 ? engine::Vec2{static_cast<float>(Number(script, command, args[0])),
                                                          static_cast<float>(Number(script, command, args[1]))}
                                           : FindObject(script, command, args[0]).transform().position();
        pirate.transform().SetPosition(to);
        return true;
    }
    if (verb == "pref") {
        engine.prefs().SetInt(args[0], WholeNumber(script, command, args[1]));
        return true;
    }
    if (verb == "load") {
        if (!engine.HasScene(args[0])) throw script.ErrorAt(command, "there is no scene named '" + args[0] + "'");
        engine.LoadSceneNow(args[0]);
        return true;
    }
    if (verb == "shot") {
        if (!IsPlainFileName(args[0]))
            throw script.ErrorAt(command, "a shot's name is letters, digits, '_', '-' and '.', not '" + args[0] + "'");
        std::filesystem::path path = std::filesystem::path(screenshotDir_) / (args[0] + ".png");
        try {
            host_.SaveScreenshot(path.string());
        } catch (const std::runtime_error& error) {
            throw script.ErrorAt(command, error.what());
        }
        return true;
    }
    if (verb == "dump") {
        host_.trace().Write("state", DescribeState(engine, probe_));
        return true;
    }
    if (verb == "inspect") {
        host_.trace().Write("inspect", DescribeObject(FindObject(script, command, args[0])));
        return true;
    }
    if (verb == "ad") {
        if (args[0] != "watch" && args[0] != "close") throw script.ErrorAt(command, "expected: ad watch | ad close");
        if (!probe_.finishAd || !probe_.finishAd(engine, args[0] == "watch"))
            throw script.ErrorAt(command, "no advertisement is on screen");
        return true;
    }
    if (verb == "quit") {
        host_.trace().Write("quit");
        return false;
    }
    if (verb == "set") {
        Set(script, command);
        return true;
    }
    throw script.ErrorAt(command, "unknown command '" + verb + "'");
}

engine::SceneObject& ScriptRunner::FindObject(const Script& script, const ScriptCommand& command,
                                              const std::string& name) {
    engine::Engine& engine = host_.tree();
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
    engine::Engine& engine = host_.tree();
    bool byType = !name.empty() && name[0] == '@';
    if (byType || engine.FindObject(name)) {
        engine::SceneObject& object = FindObject(script, command, name);
        for (engine::UiButton* button : object.GetComponents<engine::UiButton>())
            if (button->isActiveAndEnabled()) return *button;
        throw script.ErrorAt(command, "'" + name + "' has no active button");
    }
    if (engine::UiButton* bound = engine::FindButtonBoundTo(engine, name)) return *bound;
    throw script.ErrorAt(command, "no active object or button operation is named '" + name + "'");
}

engine::SceneObject& ScriptRunner::Pirate(const Script& script, const ScriptCommand& command) {
    engine::SceneObject* pirate = probe_.pirate ? probe_.pirate(host_.tree()) : nullptr;
    if (!pirate) throw script.ErrorAt(command, "this scene has no pirate");
    return *pirate;
}

void ScriptRunner::Set(const Script& script, const ScriptCommand& command) {
    engine::SceneObject& object = FindObject(script, command, command.args[0]);
    const std::string& path = command.args[1];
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
        field->Set(*target, value, nullptr);
    } catch (const engine::FieldError& error) {
        throw script.ErrorAt(command, fieldName + ": " + error.what());
    }
}

}  // namespace app
