#include "engine/ui/Canvas.h"

#include "engine/data/FieldTraits.h"

namespace engine {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("referenceHeight", &Canvas::referenceHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("blocksInput", &Canvas::blocksInput);
}

float Canvas::ScaleFactor(SizeI screen) const {
    if (referenceHeight <= 0.0f || screen.h <= 0) return 1.0f;
    return static_cast<float>(screen.h) / referenceHeight;
}

}  // namespace engine
