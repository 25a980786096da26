#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// The nearest whole pixel, halves away from zero: std::round to the bit, without a call into
// the maths library, since every copy drawn snaps four edges.
inline float SnapToPixel(float value) {
    // From 2^23 on every float is whole, and NaN stays NaN.
    if (!(std::abs(value) < 8388608.0f)) return value;
    float whole = static_cast<float>(static_cast<int32_t>(value));
    const float rest = value - whole;  // exact
    if (rest >= 0.5f) whole += 1.0f;
    if (rest <= -0.5f) whole -= 1.0f;
    return std::copysign(whole, value);
}

}  // namespace engine
