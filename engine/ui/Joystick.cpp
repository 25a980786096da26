/*
 * Turns one pointer's drag into a stick offset and publishes it as two virtual axes. PointerDown
 * claims the stick for a pointer, and other pointers are ignored until that one lets go or the
 * stick is disabled. Changes go through Set, which keeps the value, the knob and the axes in step.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/SceneTree.h"
#include "engine/data/FieldTraits.h"
#include "engine/input/Input.h"
#include "engine/system/Device.h"

namespace engine {

void Joystick::Describe(TypeBuilder<Joystick>& type) {
    type.Field("radius", &Joystick::radius).Field("knob", &Joystick::knob);
}

RectTransform* Joystick::Knob() {
    if (RectTransform* own = knob.Get()) return own;
    for (const auto& child : object().children())
        if (auto* found = child->GetComponent<RectTransform>()) return found;
    return nullptr;
}

bool Joystick::PointerDown(int pointer, Vec2 screen) {
    if (dragging() || !isActiveAndEnabled()) return false;
    pointer_ = pointer;
    MoveTo(screen);
    return true;
}

void Joystick::PointerMove(int pointer, Vec2 screen) {
    if (pointer == pointer_ && pointer_ != kNobody) MoveTo(screen);
}

void Joystick::PointerUp(int pointer) {
    if (pointer != pointer_ || pointer_ == kNobody) return;
    pointer_ = kNobody;
    Set({});
}

void Joystick::OnDisable() {
    // Tested before pointer_ is cleared, since dragging() reads it. An idle stick leaves the
    // shared axes untouched.
    bool held = dragging() || value_ != Vec2{};
    pointer_ = kNobody;
    if (held) Set({});
}

void Joystick::MoveTo(Vec2 screen) {
    SizeI size = Subsystem<Device>().screenSize;
    RectF base = UiRectOf(object(), size);
    float scale = UiScaleOf(object(), size);
    // Screen y grows down; the stick's y is up.
    Vec2 offset{screen.x - (base.x + base.w * 0.5f), (base.y + base.h * 0.5f) - screen.y};
    // Into reference pixels, the unit of both radius and the knob's anchoredPosition.
    offset = offset / scale;
    float reach = std::max(radius, 1e-3f);
    // Shortened along its own direction, so the angle is kept: with radius 60, (90, 120) has
    // length 150 and becomes (36, 48), a value of (0.6, 0.8).
    if (offset.Length() > reach) offset = offset.Normalized() * reach;
    Set(offset);
}

void Joystick::Set(Vec2 offset) {
    // The floor keeps a zero radius from dividing by zero, and must match the one in MoveTo.
    float reach = std::max(radius, 1e-3f);
    value_ = {std::clamp(offset.x / reach, -1.0f, 1.0f), std::clamp(offset.y / reach, -1.0f, 1.0f)};
    if (RectTransform* handle = Knob()) handle->anchoredPosition = offset;
    Subsystem<Input>().SetVirtualAxis("Horizontal", value_.x);
    Subsystem<Input>().SetVirtualAxis("Vertical", value_.y);
}

}  // namespace engine
