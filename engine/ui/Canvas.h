#pragma once

#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"

namespace engine {

// The root of a UI tree. Its rectangle is the whole screen; layouts are made in reference
// pixels for a screen referenceHeight tall and scaled by screen height, so a layout made for
// 960x640 fits any size and aspect (wider screens get more room at the sides).
// A canvas inside another canvas's tree draws as part of that tree.
class Canvas : public Behaviour {
public:
    static constexpr const char* kTypeName = "Canvas";
    static void Describe(TypeBuilder<Canvas>& type);

    float referenceHeight = 640.0f;
    // The width the layout needs, in reference pixels; a screen narrower than that for its
    // height (an upright phone) scales by width instead, so the layout keeps its sides and
    // gains height. 0: by height alone.
    float referenceWidth = 0.0f;
    // A screen whose width over its height is below this is narrow: the canvas then lays out
    // for its narrow reference size, and its elements take their narrow placements
    // (RectTransform::narrow). Asked at every layout, so a resized window changes arrangement.
    // 0: never narrow.
    float narrowBelowAspect = 0.0f;
    // The reference size on a narrow screen; 0 keeps the one above.
    float narrowReferenceWidth = 0.0f;
    float narrowReferenceHeight = 0.0f;
    // Canvases draw in this order; higher draws on top (and takes pointers first).
    int sortingOrder = 0;
    // Modal: pointers that miss its controls stop here instead of reaching the canvases below.
    bool blocksInput = false;

    bool IsNarrow(SizeI screen) const;
    // Screen pixels per reference pixel.
    float ScaleFactor(SizeI screen) const;
};

}  // namespace engine
