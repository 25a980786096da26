/*
 * A small colour value type whose arithmetic works channel by channel, in constant expressions
 * too, and never clamps.
 */
#pragma once

#include <cstdint>

namespace engine {

// Linear 0..1 channels, straight (not premultiplied) alpha.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    // Alpha is multiplied as well, so a factor of White changes nothing and Clear gives all zeros.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBBAA
    static constexpr Color FromHex(uint32_t rgba) {
        // 0xFF8000FF gives r 1, g 128/255 (about 0.502), b 0 and a 1.
        return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
    }
    // A t outside 0..1 extrapolates past x or y, so callers bound it themselves.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

}  // namespace engine
