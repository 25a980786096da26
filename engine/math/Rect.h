#pragma once

namespace engine {

// Integer pixel rectangle; y grows downward, as in images.
struct RectI {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr bool operator==(const RectI&) const = default;
};

// Screen rectangle in pixels; y grows downward.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    constexpr bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    constexpr bool operator==(const RectF&) const = default;
};

struct SizeI {
    int w = 0;
    int h = 0;
    constexpr bool operator==(const SizeI&) const = default;
};

}  // namespace engine
