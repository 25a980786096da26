/*
 * Turns raw key, gamepad and pointer changes into the buttons and axes the game polls. SetKey
 * notes each new press twice, for the current frame and for the next physics step, so frame code
 * and step code each see it on their own schedule. BeginPhysicsStep and EndPhysicsStep bracket a
 * step and switch which record GetButtonDown and GetKeyDown read, while EndFrame empties the
 * frame's presses and pointer events. Axis values stay separate by source until GetAxis sums them.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {

struct AxisKeys {
    const char* axis;
    std::vector<const char*> negative;
    std::vector<const char*> positive;
    const char* gamepadAxis;
};

const std::vector<AxisKeys>& AxisBindings() {
    static const std::vector<AxisKeys> axes{
        {"Horizontal", {"Left", "A"}, {"Right", "D"}, "LeftX"},
        {"Vertical", {"Down", "S"}, {"Up", "W"}, "LeftY"},
    };
    return axes;
}

// An axis that was never set reads as 0, so the setters treat a first value of 0 as no change:
// nothing is stored and the watcher hears nothing.
float ValueIn(const std::map<std::string, float, std::less<>>& values, std::string_view name) {
    auto found = values.find(name);
    return found == values.end() ? 0.0f : found->second;
}

}  // namespace

Input::Input() {
    Bind("Jump", {"Space", "W", "Up", "PadA"});
    Bind("Attack", {"J", "LeftCtrl", "RightCtrl", "PadX"});
    Bind("Pause", {"Escape", "PadStart"});
    Bind("Submit", {"Return", "KeypadEnter", "Space", "PadA"});
    Bind("Cancel", {"Escape", "PadB", "PadBack", "ACBack"});
}

// Replaces the button's whole list. Order matters, because SetButton works through the first key.
void Input::Bind(std::string button, std::vector<std::string> keys) { bindings_[std::move(button)] = std::move(keys); }

std::vector<std::string> Input::KeysOf(std::string_view button) const {
    auto found = bindings_.find(button);
    return found == bindings_.end() ? std::vector<std::string>{} : found->second;
}

void Input::SetKey(std::string_view key, bool down) {
    std::string name(key);
    if (!down) {
        // Only held_ changes on release. The press records stay, so a key tapped down and up
        // within one frame still reads as having gone down.
        if (held_.erase(name) && watcher_) watcher_->KeyChanged(key, false);
        return;
    }
    if (!held_.insert(name).second) return;  // key repeat
    mode_ = InputMode::Keys;
    wentDownThisFrame_.insert(name);
    wentDownBeforeStep_.insert(name);
    if (watcher_) watcher_->KeyChanged(key, true);
}

bool Input::SetButton(std::string_view button, bool down) {
    auto found = bindings_.find(button);
    if (found == bindings_.end() || found->second.empty()) return false;
    // The watcher hears the key, not the button. With the default bindings "Jump" presses Space,
    // which "Submit" also answers to.
    SetKey(found->second.front(), down);
    return true;
}

void Input::SetGamepadAxis(std::string_view axis, float value) {
    if (ValueIn(gamepadAxes_, axis) == value) return;
    gamepadAxes_[std::string(axis)] = value;
    if (value != 0.0f) mode_ = InputMode::Keys;
    if (watcher_) watcher_->GamepadAxisChanged(axis, value);
}

void Input::SetVirtualAxis(std::string_view axis, float value) {
    if (ValueIn(virtualAxes_, axis) == value) return;
    virtualAxes_[std::string(axis)] = value;
    if (watcher_) watcher_->VirtualAxisChanged(axis, value);
}

void Input::SetAxisOverride(std::string_view axis, std::optional<float> value) {
    if (value)
        axisOverrides_[std::string(axis)] = *value;
    else if (auto found = axisOverrides_.find(axis); found != axisOverrides_.end())
        axisOverrides_.erase(found);
}

void Input::AddPointerEvent(const PointerEvent& event) {
    pointerEvents_.push_back(event);
    if (event.phase == PointerPhase::Down) {
        pointersDown_[event.id] = event.position;
        NotePointerDown();
    } else if (event.phase == PointerPhase::Up) {
        pointersDown_.erase(event.id);
    } else if (auto held = pointersDown_.find(event.id); held != pointersDown_.end()) {
        held->second = event.position;  // a move without a press (a hover) holds nothing down
    }
}

bool Input::AnyKey(std::string_view button, const std::set<std::string, std::less<>>& keys) const {
    auto binding = bindings_.find(button);
    // A name without a binding is taken as a key name, so GetButton("Space") works unbound.
    if (binding == bindings_.end()) return keys.contains(button);
    return std::any_of(binding->second.begin(), binding->second.end(),
                       [&](const std::string& key) { return keys.contains(key); });
}

bool Input::GetButton(std::string_view button) const { return AnyKey(button, held_); }

bool Input::GetButtonDown(std::string_view button) const {
    return AnyKey(button, inPhysicsStep_ ? wentDownThisStep_ : wentDownThisFrame_);
}

bool Input::GetKeyDown(std::string_view key) const {
    return (inPhysicsStep_ ? wentDownThisStep_ : wentDownThisFrame_).contains(key);
}

float Input::GetAxis(std::string_view axis) const {
    // An override replaces the keys, stick and on-screen value rather than adding to them.
    if (auto found = axisOverrides_.find(axis); found != axisOverrides_.end()) return std::clamp(found->second, -1.0f, 1.0f);
    float value = ValueIn(virtualAxes_, axis);
    for (const AxisKeys& keys : AxisBindings()) {
        if (keys.axis != axis) continue;
        // Each side counts once however many of its keys are held: Left with A gives -1, Left with
        // Right gives 0. Right plus a stick at 0.5 sums to 1.5, which the final clamp brings to 1.
        for (const char* key : keys.negative)
            if (held_.contains(std::string_view(key))) { value -= 1.0f; break; }
        for (const char* key : keys.positive)
            if (held_.contains(std::string_view(key))) { value += 1.0f; break; }
        value += ValueIn(gamepadAxes_, keys.gamepadAxis);
    }
    return std::clamp(value, -1.0f, 1.0f);
}

float Input::GetGamepadAxis(std::string_view axis) const {
    return std::clamp(ValueIn(gamepadAxes_, axis), -1.0f, 1.0f);
}

void Input::TakePress(std::string_view button) {
    auto binding = bindings_.find(button);
    const std::vector<std::string> keys = binding == bindings_.end() ? std::vector<std::string>{std::string(button)}
                                                                     : binding->second;
    for (const std::string& key : keys) {
        // Presses are stored by key, so taking "Submit" also takes a Space press away from "Jump".
        wentDownThisFrame_.erase(key);
        wentDownBeforeStep_.erase(key);
    }
}

std::optional<Vec2> Input::PointerPosition(int id) const {
    auto found = pointersDown_.find(id);
    if (found == pointersDown_.end()) return std::nullopt;
    return found->second;
}

void Input::BeginPhysicsStep() {
    // A press lands in exactly one step, even when a frame runs none (or several).
    wentDownThisStep_ = std::move(wentDownBeforeStep_);
    // A moved-from set has unspecified contents, so it is emptied explicitly before new presses
    // gather in it.
    wentDownBeforeStep_.clear();
    inPhysicsStep_ = true;
}

void Input::EndPhysicsStep() {
    wentDownThisStep_.clear();
    inPhysicsStep_ = false;
}

void Input::EndFrame() {
    // wentDownBeforeStep_ is left alone, so a press made in a frame without a step still reaches
    // the next one.
    wentDownThisFrame_.clear();
    pointerEvents_.clear();
}

}  // namespace engine
