#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OperationArgument.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"

namespace engine {

// A call that data can wire to a button: the named operation of the first behaviour on the
// target object whose type has one, given the argument when it takes one.
struct UiBinding {
    Ref<SceneObject> target;
    std::string operation;
    OperationArgument argument{};  // none for an operation without one
};

// Pressed by a pointer that goes down on it; clicked when that pointer comes up on it again.
// Tints the UiImage on its object by state. Events fire in the order press, release, click.
// Keys and the gamepad reach it through the focus (UiFocus).
class UiButton : public Behaviour {
public:
    static constexpr const char* kTypeName = "UiButton";
    static void Describe(TypeBuilder<UiButton>& type);

    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The focus may come to it. The on-screen controls of play say no: their keys drive the
    // pirate, not the menus.
    bool focusable = true;
    // Escape, the pad's B and the phone's Back press it while a pointer could: the close button
    // of its window, or the way back out of its scene.
    bool back = false;

    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void()>> onPress;
    std::vector<std::function<void()>> onRelease;
    std::vector<UiBinding> onClickBindings;
    std::vector<UiBinding> onPressBindings;
    std::vector<UiBinding> onReleaseBindings;

    // For scripts: as the player would, so a button that is not interactable (or not active)
    // does nothing.
    void Click();
    void Press();
    // As a finger's tap: press, release, click; what a key does to the button with the focus.
    // False when it takes no press (not interactable, or held already).
    bool Tap();
    // Releases whoever pressed it; nothing when it is not pressed.
    void Release();
    // Turning it off while pressed releases it at once.
    void SetInteractable(bool value);

    bool pressed() const { return pressedBy_ != kNobody; }
    // Active, enabled and interactable.
    bool IsInteractable() const;
    // The tint for its image: disabled, pressed or normal.
    Color StateTint() const;
    // Any of its bindings calls that operation.
    bool CallsOperation(std::string_view operation) const;

    // ---- For the UI system. False when it cannot be pressed (or is pressed already).
    bool PointerDown(int pointer);
    // over: the pointer came up on this button.
    void PointerUp(int pointer, bool over);
    bool IsPressedBy(int pointer) const { return pressedBy_ == pointer && pointer != kNobody; }

    void OnDisable() override;

private:
    static constexpr int kNobody = -1000000;
    static constexpr int kScript = -1000001;

    bool PressBy(int pointer);
    void Fire(const std::vector<std::function<void()>>& calls, const std::vector<UiBinding>& bindings);

    int pressedBy_ = kNobody;
};

// The first active, interactable button in scene order whose bindings call that operation.
UiButton* FindButtonBoundTo(SceneTree& engine, std::string_view operation);

}  // namespace engine
