#include "engine/physics/Weighing.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/data/FieldTraits.h"

namespace engine::physics {
namespace {

// The physics takes a body's turning inertia about its origin and moves it to the centre of
// mass in floats, taking mass * |centre|^2 away again. What it is handed stays a few units in
// the last place above that, and above the smallest normal float, so what is left is positive
// and has a finite inverse.
float InertiaAboutOrigin(float mass, const b2Vec2& center, double aboutCenter) {
    const float shift = mass * b2Dot(center, center);
    const float least = shift + std::max(4.0f * FLT_EPSILON * shift, 4.0f * FLT_MIN);
    return std::max(static_cast<float>(aboutCenter + static_cast<double>(shift)), least);
}

// Nothing to go by: spin like a small disc about the origin.
b2MassData SmallDisc(float mass) {
    b2MassData disc;
    disc.mass = mass;
    disc.center.SetZero();
    disc.I = 0.125f * mass;
    return disc;
}

}  // namespace

std::optional<b2MassData> WeighBody(const std::vector<ShapeWeight>& shapes, float massSetting) {
    double area = 0.0, momentX = 0.0, momentY = 0.0;
    for (const ShapeWeight& shape : shapes) {
        area += shape.mass;
        momentX += shape.mass * shape.x;
        momentY += shape.mass * shape.y;
    }
    if (!(area > 0.0)) return massSetting > 0.0f ? std::optional(SmallDisc(massSetting)) : std::nullopt;
    const double mass = massSetting > 0.0f ? static_cast<double>(massSetting) : area;
    const double centerX = momentX / area, centerY = momentY / area;
    double spread = 0.0;
    for (const ShapeWeight& shape : shapes) {
        const double dx = shape.x - centerX, dy = shape.y - centerY;
        spread += shape.inertia + shape.mass * (dx * dx + dy * dy);
    }
    b2MassData weighed;
    weighed.mass = static_cast<float>(mass);
    weighed.center.Set(static_cast<float>(centerX), static_cast<float>(centerY));
    // The shapes' balance, scaled to the mass.
    weighed.I = InertiaAboutOrigin(weighed.mass, weighed.center, spread * (mass / area));
    // Shapes too large for floats (a huge box on a huge scale): the most a setting may weigh.
    if (!std::isfinite(weighed.I)) return SmallDisc(std::min(weighed.mass, static_cast<float>(kNumberLimit)));
    return weighed;
}

}  // namespace engine::physics
