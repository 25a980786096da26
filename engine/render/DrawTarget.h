#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

// Where a frame is drawn: the window's renderer, or the off-screen surface of a screenshot.
// Coordinates are screen pixels, origin top-left, y down.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    virtual SizeI size() const = 0;
    virtual void Clear(Color color) = 0;
    // Draws `source` of the texture into `dest`, turned clockwise on screen by angleDegrees
    // about `pivot` (pixels from dest's top-left), mirrored as asked, multiplied by tint.
    virtual void DrawTexture(const Texture& texture, RectI source, RectF dest, float angleDegrees, Vec2 pivot,
                             bool flipX, bool flipY, Color tint) = 0;
    // Covers dest with copies of `source`, each tileSize pixels, shifted by offset tiles.
    virtual void DrawTiled(const Texture& texture, RectI source, RectF dest, Vec2 tileSize, Vec2 offset,
                           Color tint) = 0;
    virtual void FillRect(RectF rect, Color color) = 0;
};

}  // namespace engine
