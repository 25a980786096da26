#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/ComponentsInSceneOrder.h"
#include "engine/core/SceneTree.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiFocus.h"

namespace engine {

class Canvas;
class DrawTarget;
class Joystick;
class UiButton;

// What a pointer did to a button, as the UI took it.
enum class ButtonTouch { Down, UpOver, UpElsewhere };

// The screen-space UI: hands this frame's pointer events to the controls under them and moves
// the keyboard's and gamepad's focus (at the start of each frame, in that order), and draws
// every canvas over the world, lighting the button under the mouse and the one with the focus.
//
// Pointers go to the topmost raycast target (UiHitTest): later canvases (by sorting order)
// first, and within a canvas later siblings and children before what they draw over.
// The nearest button or joystick at or above the hit element takes the pointer until it comes
// up; when there is none, or the button is not interactable, the press is swallowed, which is
// how a full-screen image, or a blocking canvas sorted above the rest, makes a modal overlay.
// The focus (UiFocus) keeps to the buttons a pointer could press, so the same overlay holds it.
// On-screen controls of play (TouchControls) are left out of the layout while the input is in
// keys mode: not drawn, and no pointer meets them.
class UiSystem {
public:
    explicit UiSystem(SceneTree& tree);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Every active canvas by sorting order; each tree parent first, images then texts per object.
    // Laid out for the target's size.
    void Draw(DrawTarget& target);

    // The topmost raycast target at a screen point, or null: lets the game tell taps on the UI
    // from taps on the world.
    SceneObject* TopmostAt(Vec2 screen);
    // The button with the focus while it shows, or null.
    UiButton* FocusedButton();
    // A UI control holds this pointer.
    bool IsCaptured(int pointer) const { return captures_.contains(pointer); }

    // Told of every press a pointer makes on a button and of its coming up, as they happen: a
    // recording of the run keeps these in place of where the pointer was.
    using ButtonTouchWatcher = std::function<void(int pointer, const UiButton& button, ButtonTouch touch)>;
    void SetButtonTouchWatcher(ButtonTouchWatcher watcher) { touchWatcher_ = std::move(watcher); }
    // ---- Pointers already resolved to their buttons (a recording played back) take the same
    // way as those the UI finds under them, and at the same moment: the source is called as each
    // frame hands out its pointers, before them, after the frame's clocks. It may throw; the
    // frame stops there. Null: none.
    void SetResolvedPointers(std::function<void()> source) { resolvedPointers_ = std::move(source); }
    // False when the button takes no press.
    bool PressButton(int pointer, UiButton& button);
    // The button the pointer holds, or null.
    UiButton* ButtonHeldBy(int pointer);
    // over: it came up on the button, which clicks it. False when the pointer holds no button.
    bool ReleaseButton(int pointer, bool over);

    // Every active UI object in drawing order, laid out for a screen of that size.
    UiLayout Layout(SizeI screen);

private:
    struct Capture {
        Ref<UiButton> button;
        Ref<Joystick> joystick;
    };

    void Dispatch();
    void DropStaleCaptures();
    // A down without its up (a lost event): the old press ends, and nobody knows where, so no click.
    void EndLostPress(int pointer);
    void PointerDown(int pointer, Vec2 screen);
    void PointerMove(int pointer, Vec2 screen);
    // screen: where it came up; nullopt when the up was lost.
    void PointerUp(int pointer, std::optional<Vec2> screen);
    // The button or joystick the hit element belongs to; empty capture when the hit is swallowed.
    Capture ControlAt(Vec2 screen);
    SizeI ScreenSize() const;

    SceneTree& tree_;
    int hook_;
    std::map<int, Capture> captures_;
    ComponentsInSceneOrder<Canvas> canvases_;
    ButtonTouchWatcher touchWatcher_;
    std::function<void()> resolvedPointers_;
    UiFocus focus_;
};

}  // namespace engine
