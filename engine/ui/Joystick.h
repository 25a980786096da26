#pragma once

#include "engine/core/SceneObject.h"
#include "engine/math/Vec2.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An on-screen stick: a pointer pressed on the base drags the knob (a child anchored at the
// base's centre) up to radius away, and the offset drives the "Horizontal" and "Vertical"
// virtual axes in [-1, 1], up positive. Letting go, or switching it off, centres both.
class Joystick : public Behaviour {
public:
    static constexpr const char* kTypeName = "Joystick";
    static void Describe(TypeBuilder<Joystick>& type);

    float radius = 60.0f;  // reference pixels
    // Empty: the first child with a RectTransform.
    Ref<RectTransform> knob;

    bool dragging() const { return pointer_ != kNobody; }
    // The stick's current value, each axis in [-1, 1].
    Vec2 value() const { return value_; }

    // ---- For the UI system. False when it is held by another pointer already.
    bool PointerDown(int pointer, Vec2 screen);
    void PointerMove(int pointer, Vec2 screen);
    void PointerUp(int pointer);

    void OnDisable() override;

private:
    static constexpr int kNobody = -1000000;

    void MoveTo(Vec2 screen);
    void Set(Vec2 offset);
    RectTransform* Knob();

    int pointer_ = kNobody;
    Vec2 value_;
};

}  // namespace engine
