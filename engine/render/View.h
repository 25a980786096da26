#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

// What a camera shows on a screen: worked out once a frame, then used by everything drawn.
struct View {
    SizeI screen;
    float pixelsPerUnit = 1.0f;
    Vec2 centre;  // the world point at the middle of the screen

    // Screen pixels: origin top-left, y down.
    Vec2 WorldToScreen(Vec2 world) const {
        const Vec2 relative = world - centre;
        return {static_cast<float>(screen.w) * 0.5f + relative.x * pixelsPerUnit,
                static_cast<float>(screen.h) * 0.5f - relative.y * pixelsPerUnit};
    }
    Vec2 ScreenToWorld(Vec2 screenPoint) const {
        return centre + Vec2{(screenPoint.x - static_cast<float>(screen.w) * 0.5f) / pixelsPerUnit,
                             (static_cast<float>(screen.h) * 0.5f - screenPoint.y) / pixelsPerUnit};
    }
};

}  // namespace engine
