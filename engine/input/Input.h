#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

// What the player's hands are on: a touch screen, or keys and a gamepad. The on-screen controls
// of play show only under touch.
enum class InputMode { Touch, Keys };

// A touch or the mouse, in screen pixels (origin top-left, y down). The mouse is pointer 0.
struct PointerEvent {
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
};

// Told of every change fed into the input, as it comes: a recording of the run keeps these. A
// key repeat, a key let go that was up, or an axis set to the value it has, tells nothing.
class InputWatcher {
public:
    virtual void KeyChanged(std::string_view key, bool down) = 0;
    virtual void GamepadAxisChanged(std::string_view axis, float value) = 0;
    virtual void VirtualAxisChanged(std::string_view axis, float value) = 0;

protected:
    ~InputWatcher() = default;
};

// The game's view of the player's hands. Front ends feed it keys by name ("Space", "W",
// "Up", "Left", "A", "Escape", "PadA", ...), gamepad axes, and pointer events; the game reads
// named buttons and virtual axes. Several pointers may be down at once.
class Input {
public:
    Input();

    // ---- Fed by front ends, the on-screen controls and scripts
    void SetKey(std::string_view key, bool down);
    void SetGamepadAxis(std::string_view axis, float value);  // "LeftX", "LeftY" (up is +)
    // On-screen controls (a joystick) add to an axis until set back to 0.
    void SetVirtualAxis(std::string_view axis, float value);
    // A script holds an axis at a value until cleared with nullopt.
    void SetAxisOverride(std::string_view axis, std::optional<float> value);
    void AddPointerEvent(const PointerEvent& event);
    // Where the mouse is over the screen, held down or not (a hover); nullopt once it has left,
    // and always on a touch screen.
    void SetMousePosition(std::optional<Vec2> position) { mousePosition_ = position; }
    // A script's hand on a named button, through the button's first key. False when no button
    // has that name.
    bool SetButton(std::string_view button, bool down);
    // Null: nobody is told.
    void SetWatcher(InputWatcher* watcher) { watcher_ = watcher; }
    // A front end's first guess, before the player has touched anything.
    void SetMode(InputMode mode) { mode_ = mode; }
    // A pointer went down, found on screen or resolved to its button (a replay): the on-screen
    // controls are wanted. The mouse counts: it presses them as a finger does.
    void NotePointerDown() { mode_ = InputMode::Touch; }

    // ---- Read by the game
    bool GetButton(std::string_view button) const;
    // Inside a physics step: the button went down since the previous step, seen by exactly one
    // step. Outside: it went down during this frame.
    bool GetButtonDown(std::string_view button) const;
    // Touch until a key, a pad button or the stick is used; touch again at the next pointer down.
    InputMode mode() const { return mode_; }
    // Like GetButtonDown, for one key.
    bool GetKeyDown(std::string_view key) const;
    // Some key or pad button went down during this frame.
    bool AnyKeyDown() const { return !wentDownThisFrame_.empty(); }
    // The gamepad's own stick, without the keys and on-screen controls that share its axis.
    float GetGamepadAxis(std::string_view axis) const;
    // Clamped to [-1, 1].
    float GetAxis(std::string_view axis) const;
    // This frame's pointer events, in the order they came.
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    // Where a pointer that is down is; nullopt when it is up.
    std::optional<Vec2> PointerPosition(int id) const;
    std::optional<Vec2> mousePosition() const { return mousePosition_; }

    // The menus acted on this frame's press of the button (or key): nobody else sees it, in this
    // frame or in the next physics step. It stays held.
    void TakePress(std::string_view button);

    // Which keys make a button; "Jump" is Space, W, Up and PadA. The menus' "Submit" is Return,
    // KeypadEnter, Space and PadA; their "Cancel" Escape, PadB, PadBack and the phone's ACBack.
    void Bind(std::string button, std::vector<std::string> keys);
    // Empty for a name no binding has.
    std::vector<std::string> KeysOf(std::string_view button) const;

    // ---- Called by the engine's frame
    void BeginPhysicsStep();
    void EndPhysicsStep();
    void EndFrame();
    // Presses no physics step has seen yet are forgotten: the scene was not there for them.
    void DropPendingPresses() { wentDownBeforeStep_.clear(); }

private:
    bool AnyKey(std::string_view button, const std::set<std::string, std::less<>>& keys) const;

    std::map<std::string, std::vector<std::string>, std::less<>> bindings_;
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> wentDownThisFrame_;
    std::set<std::string, std::less<>> wentDownBeforeStep_;  // waiting for the next physics step
    std::set<std::string, std::less<>> wentDownThisStep_;
    bool inPhysicsStep_ = false;
    std::map<std::string, float, std::less<>> gamepadAxes_;
    std::map<std::string, float, std::less<>> virtualAxes_;
    std::map<std::string, float, std::less<>> axisOverrides_;
    std::vector<PointerEvent> pointerEvents_;
    std::map<int, Vec2> pointersDown_;
    std::optional<Vec2> mousePosition_;
    InputWatcher* watcher_ = nullptr;
    InputMode mode_ = InputMode::Touch;
};

}  // namespace engine
