/*
 * Decides how many screen pixels one reference pixel takes, choosing the wide or narrow reference
 * size by the screen's aspect first.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/data/FieldTraits.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("referenceHeight", &Canvas::referenceHeight)
        .Field("referenceWidth", &Canvas::referenceWidth)
        .Field("narrowBelowAspect", &Canvas::narrowBelowAspect, Span{0, kNumberLimit})
        .Field("narrowReferenceWidth", &Canvas::narrowReferenceWidth, Span{0, kNumberLimit})
        .Field("narrowReferenceHeight", &Canvas::narrowReferenceHeight, Span{0, kNumberLimit})
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("blocksInput", &Canvas::blocksInput);
}

bool Canvas::IsNarrow(SizeI screen) const {
    if (screen.w <= 0 || screen.h <= 0) return false;
    // Multiplied out to avoid a division: 1080x1920 with a threshold of 1 compares 1080 < 1920 and
    // is narrow.
    return static_cast<float>(screen.w) < narrowBelowAspect * static_cast<float>(screen.h);
}

float Canvas::ScaleFactor(SizeI screen) const {
    const bool narrow = IsNarrow(screen);
    // Height and width fall back separately, so a narrow layout may override just one.
    const float height = narrow && narrowReferenceHeight > 0.0f ? narrowReferenceHeight : referenceHeight;
    const float width = narrow && narrowReferenceWidth > 0.0f ? narrowReferenceWidth : referenceWidth;
    if (height <= 0.0f || screen.h <= 0) return 1.0f;
    const float byHeight = static_cast<float>(screen.h) / height;
    if (width <= 0.0f || screen.w <= 0) return byHeight;
    // The smaller factor makes both sides fit: 960x640 on a 1080x1920 screen gives min(3, 1.125) =
    // 1.125.
    return std::min(byHeight, static_cast<float>(screen.w) / width);
}

}  // namespace engine
