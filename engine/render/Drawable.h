#pragma once

#include "engine/render/SortingLayer.h"

namespace engine {

class DrawTarget;
struct View;

// A component drawn in the world: sorted by layer, then order, then scene order.
class Drawable {
public:
    explicit Drawable(SortingLayer layer) : sortingLayer(layer) {}
    virtual ~Drawable() = default;

    SortingLayer sortingLayer;
    int order = 0;

    // False while disabled or inactive.
    virtual bool IsDrawn() const = 0;
    virtual void Draw(DrawTarget& target, const View& view) const = 0;
};

}  // namespace engine
