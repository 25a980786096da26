#pragma once

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

// Places a UI element inside its parent's rectangle. Like the world, UI fractions and offsets
// are y-up with (0, 0) at the bottom-left; sizes and offsets are reference pixels, multiplied by
// the canvas scale on screen. Screen rectangles come out y-down, like everything drawn.
//
//   anchorMin/anchorMax: the corners of the anchor box as fractions of the parent rectangle
//   sizeDelta:           added to the anchor box's size (the full size when the anchors meet)
//   pivot:               a fraction of the element's own rectangle
//   anchoredPosition:    where the pivot sits, from the same fraction of the anchor box
//
// On a screen its canvas finds narrow (Canvas::narrowBelowAspect) the element takes its narrow
// placement instead, part by part: what that leaves out stays as above. Code that moves an
// element moves its wide placement.
class RectTransform : public Behaviour {
public:
    static constexpr const char* kTypeName = "RectTransform";
    static void Describe(TypeBuilder<RectTransform>& type);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition;

    struct NarrowPlacement {
        std::optional<Vec2> anchorMin;
        std::optional<Vec2> anchorMax;
        std::optional<Vec2> pivot;
        std::optional<Vec2> sizeDelta;
        std::optional<Vec2> anchoredPosition;
    };
    NarrowPlacement narrow;

    // Inside a parent rectangle given in screen pixels; narrowScreen: its canvas is narrow.
    RectF ScreenRect(RectF parent, float scale, bool narrowScreen) const;
    // Laid out from its canvas down, on a screen of that size.
    RectF ScreenRect(SizeI screen) const;
    // On the engine's screen.
    RectF ScreenRect() const;

    // Anchored at one point of the parent (both anchors and the pivot there), sized in full.
    void Anchor(Vec2 point, Vec2 size, Vec2 offset = {});
    // Covers the parent, inset by the margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
};

// The screen rectangle of a UI object: its RectTransform's; without one, its parent's
// (a canvas, or an object outside any canvas, covers the screen).
RectF UiRectOf(const SceneObject& object, SizeI screen);
// Screen pixels per reference pixel under the object's nearest canvas (1 outside any canvas).
float UiScaleOf(const SceneObject& object, SizeI screen);
// The object's nearest canvas is narrow on a screen of that size (never outside any canvas).
bool UiNarrowOf(const SceneObject& object, SizeI screen);

}  // namespace engine
