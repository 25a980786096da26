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
    // Canvases draw in this order; higher draws on top (and takes pointers first).
    int sortingOrder = 0;
    // Modal: pointers that miss its controls stop here instead of reaching the canvases below.
    bool blocksInput = false;

    // Screen pixels per reference pixel.
    float ScaleFactor(SizeI screen) const;
};

}  // namespace engine
