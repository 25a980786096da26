/*
 * Paints a sprite, or a flat rectangle when there is no texture, into the rectangle the layout
 * gives it. Draw and DrawLight differ only in the texture and colour they pick; both end in Paint,
 * which fits the rectangle, cuts it to the fill and makes at most one draw call.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/data/FieldTraits.h"
#include "engine/render/DrawTarget.h"

namespace engine {

void UiImage::Describe(TypeBuilder<UiImage>& type) {
    type.Field("sprite", &UiImage::sprite)
        .Field("color", &UiImage::color)
        .Field("fillAmount", &UiImage::fillAmount)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("preserveAspect", &UiImage::preserveAspect)
        .Field("raycastTarget", &UiImage::raycastTarget);
}

// The size checks keep zeros out of the divisions. A 200 by 100 sprite (aspect 2) in a 100 by 100
// rectangle is limited by width: the height becomes 50 and y moves down by 25.
RectF UiImage::FittedRect(RectF rect) const {
    if (!preserveAspect || !sprite || sprite->region.w <= 0 || sprite->region.h <= 0 || rect.w <= 0 || rect.h <= 0)
        return rect;
    float aspect = static_cast<float>(sprite->region.w) / static_cast<float>(sprite->region.h);
    if (rect.w / rect.h > aspect) {
        float width = rect.h * aspect;
        return {rect.x + (rect.w - width) * 0.5f, rect.y, width, rect.h};
    }
    float height = rect.w / aspect;
    return {rect.x, rect.y + (rect.h - height) * 0.5f, rect.w, height};
}

void UiImage::Draw(DrawTarget& target, RectF rect, Color tint) const {
    Paint(target, rect, sprite ? sprite->texture.get() : nullptr, color * tint);
}

void UiImage::DrawLight(DrawTarget& target, RectF rect, float amount) const {
    const Texture* shape = sprite && sprite->texture ? &sprite->texture->silhouette() : nullptr;
    Paint(target, rect, shape, {1.0f, 1.0f, 1.0f, amount * color.a});
}

void UiImage::Paint(DrawTarget& target, RectF rect, const Texture* texture, Color look) const {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    RectF dest = FittedRect(rect);
    dest.w *= fill;
    if (dest.w <= 0.0f || dest.h <= 0.0f || look.a <= 0.0f) return;
    if (!texture) {
        target.FillRect(dest, look);
        return;
    }
    // The source is cut by the same fraction as the destination, so the picture keeps its scale:
    // 64 pixels at a fill of 0.25 show the left 16. A fill that rounds to no source pixel draws
    // nothing.
    RectI source = sprite->region;
    source.w = static_cast<int>(std::lround(static_cast<float>(source.w) * fill));
    if (source.w <= 0) return;
    target.DrawTexture(*texture, source, dest, 0.0f, {0, 0}, false, false, look);
}

}  // namespace engine
