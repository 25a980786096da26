#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/data/FieldTraits.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("referenceHeight", &Canvas::referenceHeight)
        .Field("referenceWidth", &Canvas::referenceWidth)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("blocksInput", &Canvas::blocksInput);
}

float Canvas::ScaleFactor(SizeI screen) const {
    if (referenceHeight <= 0.0f || screen.h <= 0) return 1.0f;
    const float byHeight = static_cast<float>(screen.h) / referenceHeight;
    if (referenceWidth <= 0.0f || screen.w <= 0) return byHeight;
    return std::min(byHeight, static_cast<float>(screen.w) / referenceWidth);
}

}  // namespace engine
