#pragma once

#include <cmath>

namespace engine {

// To the nearest whole number, an exact half to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2), whatever the machine's rounding mode.
inline float RoundHalfToEven(float value) {
    const float nearest = std::round(value);  // halves away from zero
    if (std::abs(value - std::trunc(value)) != 0.5f) return nearest;
    return 2.0f * std::round(value * 0.5f);
}

}  // namespace engine
