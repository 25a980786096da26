#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/View.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/MaterialSetting.h"
#include "engine/render/SortingLayerSetting.h"

namespace engine {
namespace {

// Past the screen by more than its reach from the anchor, whatever the rotation.
bool OffScreen(Vec2 anchor, float reach, SizeI screen) {
    return anchor.x + reach < 0.0f || anchor.y + reach < 0.0f || anchor.x - reach > static_cast<float>(screen.w) ||
           anchor.y - reach > static_cast<float>(screen.h);
}

bool Overlaps(RectF rect, SizeI screen) {
    return rect.x < static_cast<float>(screen.w) && rect.y < static_cast<float>(screen.h) && rect.x + rect.w > 0.0f &&
           rect.y + rect.h > 0.0f;
}

}  // namespace

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("material", &SpriteRenderer::material)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("order", &SpriteRenderer::order)
        .Field("size", &SpriteRenderer::size);
}

void SpriteRenderer::Draw(DrawTarget& target, const View& view) const {
    if (!sprite || !sprite->texture || sprite->region.w <= 0 || sprite->region.h <= 0) return;
    const Sprite& art = *sprite;
    bool flat = material.shader && material.shader->look() == Shader::Look::Flat;
    const Texture& texture = flat ? art.texture->silhouette() : *art.texture;

    const SizeI screen = view.screen;
    const float pixelsPerUnit = view.pixelsPerUnit;
    const Transform::World place = transform().world();
    const Vec2 scale = place.lossyScale;
    const Vec2 anchor = view.WorldToScreen(place.position);
    const Vec2 tile = {art.worldSize().x * std::abs(scale.x) * pixelsPerUnit,
                       art.worldSize().y * std::abs(scale.y) * pixelsPerUnit};
    if (!(tile.x > 0.0f && tile.y > 0.0f)) return;

    if (material.repeat) {
        // Tiled areas (water, skies, walls) stay axis-aligned and unmirrored.
        const Vec2 tiles = {size.x > 0.0f ? size.x / art.worldSize().x : 1.0f,
                            size.y > 0.0f ? size.y / art.worldSize().y : 1.0f};
        const RectF dest{anchor.x - art.pivot.x * tiles.x * tile.x, anchor.y - (1.0f - art.pivot.y) * tiles.y * tile.y,
                         tiles.x * tile.x, tiles.y * tile.y};
        if (!Overlaps(dest, screen)) return;
        // The offset is a texture coordinate (x right, y up) at the area's bottom-left, where the
        // pattern starts; the target counts tiles from the top-left, downward.
        const Vec2 offset{material.mainTextureOffset.x, -material.mainTextureOffset.y - tiles.y};
        target.DrawTiled(texture, art.region, dest, tile, offset, color);
        return;
    }

    // A negative scale mirrors like a flip; either way the pivot stays on the object.
    const bool mirrorX = flipX != (scale.x < 0.0f);
    const bool mirrorY = flipY != (scale.y < 0.0f);
    const Vec2 pivot{(mirrorX ? 1.0f - art.pivot.x : art.pivot.x) * tile.x,
                     (mirrorY ? art.pivot.y : 1.0f - art.pivot.y) * tile.y};
    const float reachX = std::max(pivot.x, tile.x - pivot.x);
    const float reachY = std::max(pivot.y, tile.y - pivot.y);
    if (OffScreen(anchor, std::sqrt(reachX * reachX + reachY * reachY), screen)) return;

    // World angles turn counter-clockwise with y up; on screen (y down) that is clockwise-negative.
    target.DrawTexture(texture, art.region, RectF{anchor.x - pivot.x, anchor.y - pivot.y, tile.x, tile.y},
                       -place.rotation, pivot, mirrorX, mirrorY, color);
}

}  // namespace engine
