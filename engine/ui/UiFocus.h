#pragma once

#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/FocusDirection.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Input;
class UiButton;

// The keyboard's and the gamepad's way through the buttons. The arrows, the d-pad or the left
// stick move the focus to the nearest button that way on screen; Enter, Space or the pad's A
// press it; Escape, the pad's B or Back press the back button a pointer could reach (the
// topmost, when several could).
//
// Only buttons a pointer could press count, so an open window (a backdrop over the screen, a
// blocking canvas) keeps the focus inside it, and the focus leaves a button that a window now
// covers for the first button of what is on top. Nothing is focused where no focusable button
// is: the arrows and Space are the pirate's then.
//
// The focus shows once a key or the stick is used, and hides when a pointer presses a button,
// so mouse and touch players never see it. A key acts only on a focus that was already on
// screen: the first one shows where the focus is. A key the focus acts on is taken (Input::
// TakePress): the game does not see it too.
class UiFocus {
public:
    // Once a frame, as it begins: this frame's keys and stick on the buttons as layOut places
    // them on a screen that size (laid out only when the focus has something to do).
    void Update(const std::function<UiLayout()>& layOut, SizeI screen, Input& input);
    // A pointer pressed a button.
    void Hide() { shown_ = false; }
    // The button with the focus, while the focus shows and a pointer could reach the button in
    // that layout; else null.
    UiButton* ShownIn(const UiLayout& layout, SizeI screen) const;

private:
    // The way the stick was pushed this frame, from the middle or from another way.
    std::optional<FocusDirection> StickPushed(const Input& input);

    Ref<UiButton> focused_;
    bool shown_ = false;
    std::optional<FocusDirection> stickHeld_;
};

}  // namespace engine
