#pragma once

#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class SceneObject;

// A UI object where a layout put it.
struct UiElement {
    SceneObject* object;
    RectF rect;   // screen pixels
    float scale;  // of its canvas
};

// Every active UI object in drawing order.
using UiLayout = std::vector<UiElement>;

}  // namespace engine
