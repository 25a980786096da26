#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture with its pivot. Assets are shared and never change once made.
struct Sprite {
    static constexpr const char* kAssetKind = "sprite";

    std::string name;
    std::shared_ptr<const Texture> texture;
    RectI region;               // in texture pixels
    Vec2 pivot{0.5f, 0.5f};     // fraction of the region, (0, 0) = bottom-left
    float pixelsPerUnit = 16.0f;

    Vec2 worldSize() const {
        return {static_cast<float>(region.w) / pixelsPerUnit, static_cast<float>(region.h) / pixelsPerUnit};
    }
};

}  // namespace engine
