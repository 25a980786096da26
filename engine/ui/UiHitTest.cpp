/*
 * Finds what a pointer at a screen position would hit. TopmostAt picks the frontmost object that
 * takes pointers, and ControlAt climbs from it through its parents to the button or joystick that
 * should respond. Both read the positions from a finished layout.
 */
#include "engine/ui/UiHitTest.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

bool IsRaycastTarget(const SceneObject& object) {
    for (const auto& component : object.components()) {
        const Component* part = component.get();
        if (const auto* image = ComponentCast<UiImage>(part)) {
            // A disabled part does not settle the answer; the loop goes on, as another component
            // may still take the pointer.
            if (image->raycastTarget && image->isActiveAndEnabled()) return true;
        } else if (const auto* text = ComponentCast<UiText>(part)) {
            if (text->raycastTarget && text->isActiveAndEnabled()) return true;
        } else if (const auto* canvas = ComponentCast<Canvas>(part)) {
            if (canvas->blocksInput && canvas->isActiveAndEnabled()) return true;
        } else if (ComponentCast<UiButton>(part) || ComponentCast<Joystick>(part)) {
            if (static_cast<const Behaviour*>(part)->isActiveAndEnabled()) return true;
        }
    }
    return false;
}

template <class T>
T* EnabledOn(const SceneObject& object) {
    for (T* found : object.GetComponents<T>())
        if (found->isActiveAndEnabled()) return found;
    return nullptr;
}

}  // namespace

SceneObject* TopmostAt(const UiLayout& layout, Vec2 screen) {
    // The layout is in drawing order, so going backwards meets the object drawn last first.
    for (auto element = layout.rbegin(); element != layout.rend(); ++element)
        if (element->rect.Contains(screen.x, screen.y) && IsRaycastTarget(*element->object)) return element->object;
    return nullptr;
}

UiControl ControlAt(const UiLayout& layout, Vec2 screen) {
    for (SceneObject* at = TopmostAt(layout, screen); at; at = at->parent()) {
        if (UiButton* button = EnabledOn<UiButton>(*at)) return {button, nullptr};
        if (Joystick* joystick = EnabledOn<Joystick>(*at)) return {nullptr, joystick};
        // Tested after the controls, so a button on the canvas's own object still counts, but one
        // above a nested canvas does not.
        if (at->GetComponent<Canvas>()) break;
    }
    return {};
}

}  // namespace engine
