#pragma once

#include "engine/math/Vec2.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Joystick;
class UiButton;

// What a pointer at a point of a layout meets, as the UI hands pointers out.
//
// Raycast targets are active UiImages and UiTexts with raycastTarget, anything with a UiButton
// or Joystick, and a canvas with blocksInput (under all of its own elements). Later elements
// draw over earlier ones, so they are met first.
SceneObject* TopmostAt(const UiLayout& layout, Vec2 screen);

// The button or joystick at or above the topmost target there, within its canvas; neither when
// the pointer is swallowed (by a backdrop, a blocking canvas) or meets nothing.
struct UiControl {
    UiButton* button = nullptr;
    Joystick* joystick = nullptr;
};
UiControl ControlAt(const UiLayout& layout, Vec2 screen);

}  // namespace engine
