#pragma once

#include <algorithm>

namespace engine {

// A point with depth: x right, y up, z away from the viewer. Only cameras use depth.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;

    // t is clamped to [0, 1].
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

    // Seen from the origin: the direction turns from a's toward b's by the share t of the angle
    // between them, in their common plane, while the length goes linearly from |a| to |b|. Not a
    // straight blend: the path bows away from the origin. t is clamped to [0, 1].
    static Vec3 Slerp(Vec3 a, Vec3 b, float t);
};

}  // namespace engine
