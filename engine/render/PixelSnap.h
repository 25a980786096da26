#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// The nearest whole pixel, halves away from zero: std::round to the bit, without a call into
// the maths library, since every copy drawn snaps four edges.
inline float SnapToPixel(float value) {
    // From 2^23 on every float is whole, and NaN stays NaN.
    if (!(std::abs(value) < 8388608.0f)) return value;
    // In double the half is added exactly, so truncating gives the rounding.
    const double wide = static_cast<double>(value);
    const auto whole = static_cast<int32_t>(wide + std::copysign(0.5, wide));
    return std::copysign(static_cast<float>(whole), value);  // -0.3 snaps to -0, as std::round does
}

}  // namespace engine
