#pragma once

#include <string>

namespace engine {

class DrawTarget;
struct View;

// A component drawn in the world: sorted by layer, then order, then scene order.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual const std::string& sortingLayerName() const = 0;
    virtual int sortingOrder() const = 0;
    // False while disabled or inactive.
    virtual bool IsDrawn() const = 0;
    virtual void Draw(DrawTarget& target, const View& view) const = 0;
};

// The world's layers from back to front. Unknown names draw with "Default".
int SortingLayerIndex(const std::string& name);
// For data, where an unknown name is a mistake: throws FieldError naming the layers.
void RequireSortingLayer(const std::string& name);

}  // namespace engine
