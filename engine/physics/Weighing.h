#pragma once

// Inside the physics layer only: it speaks Box2D's mass data.
#include <box2d/box2d.h>

#include <optional>
#include <vector>

namespace engine::physics {

// What one shape weighs at density 1 where it sits on its body: its area, its centre in the
// body's frame, and its turning inertia about that centre.
struct ShapeWeight {
    double mass = 0.0;
    double x = 0.0, y = 0.0;
    double inertia = 0.0;
};

// The mass data to hand the physics for a body's shapes and its mass setting (above 0 the body
// weighs exactly that, with the shapes' balance; else the shapes' area). Summed in doubles
// about the shapes' common centre: the physics' own sum in floats loses a small shape far from
// the body's origin and then takes the body for a broken one. Null when neither gives a mass.
std::optional<b2MassData> WeighBody(const std::vector<ShapeWeight>& shapes, float massSetting);

}  // namespace engine::physics
