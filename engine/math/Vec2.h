#pragma once

#include <cmath>

namespace engine {

// World units; y points up.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SquaredLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float length = Length();
        return length > 1e-6f ? Vec2{x / length, y / length} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

    // Moves current toward target by at most maxDelta, never past it.
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
        Vec2 toTarget = target - current;
        float distance = toTarget.Length();
        if (distance <= maxDelta || distance == 0.0f) return target;
        return current + toTarget / distance * maxDelta;
    }
    // t is clamped to [0, 1].
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }
    // Counter-clockwise by degrees.
    Vec2 Rotated(float degrees) const {
        float radians = degrees * 3.14159265358979f / 180.0f;
        // Most things are not turned: a turn of (signed) zero has cosine 1 and sine itself,
        // so this is the same sum to the last bit without the trigonometry.
        if (radians == 0.0f) return {x - y * radians, x * radians + y};
        float c = std::cos(radians);
        float s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace engine
