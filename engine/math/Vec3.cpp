#include "engine/math/Vec3.h"

#include <cmath>

namespace engine {
namespace {

struct Direction {
    double x, y, z;
    double Length() const { return std::sqrt(x * x + y * y + z * z); }
    Direction operator*(double s) const { return {x * s, y * s, z * s}; }
    Direction operator+(Direction o) const { return {x + o.x, y + o.y, z + o.z}; }
    Direction operator-(Direction o) const { return {x - o.x, y - o.y, z - o.z}; }
    static double Dot(Direction a, Direction b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
};

// Any unit vector at right angles to the unit vector d.
Direction Perpendicular(Direction d) {
    const Direction across = std::abs(d.x) > 0.9 ? Direction{-d.z, 0.0, d.x} : Direction{0.0, d.z, -d.y};
    return across * (1.0 / across.Length());
}

}  // namespace

Vec3 Vec3::Slerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // In doubles, and the angle from its sine and cosine: a camera ten units from the origin must
    // still close the last hundredth of a pixel, far below what the arc cosine of a float resolves.
    const Direction p{a.x, a.y, a.z};
    const Direction q{b.x, b.y, b.z};
    const double lengthP = p.Length();
    const double lengthQ = q.Length();
    if (lengthP < 1e-6 || lengthQ < 1e-6) return Lerp(a, b, t);
    const Direction from = p * (1.0 / lengthP);
    const Direction to = q * (1.0 / lengthQ);
    const double cosine = Direction::Dot(from, to);
    // The part of `to` at right angles to `from`: the other axis of the plane of the turn.
    Direction across = to - from * cosine;
    const double sine = across.Length();
    if (sine < 1e-12) {
        // One direction: only the length changes.
        if (cosine > 0.0) return Lerp(a, b, t);
        // Opposite directions span no plane: turn through any one that holds `from`.
        across = Perpendicular(from);
    } else {
        across = across * (1.0 / sine);
    }
    const double angle = std::atan2(sine, cosine) * t;
    const Direction turned = (from * std::cos(angle) + across * std::sin(angle)) * (lengthP + (lengthQ - lengthP) * t);
    return {static_cast<float>(turned.x), static_cast<float>(turned.y), static_cast<float>(turned.z)};
}

}  // namespace engine
