#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct ColorKey {
    float time = 0.0f;  // 0..1
    Color color;
};

// A colour ramp over 0..1, e.g. a spark's colour over its life. Shared and immutable once loaded.
struct Gradient {
    static constexpr const char* kAssetKind = "gradient";

    std::string name;
    std::vector<ColorKey> keys;  // sorted by time

    // t is clamped to [0, 1]. Before the first key the first colour, after the last the last,
    // linear in between (alpha too). Two keys at one time make a hard step. No keys: white.
    Color Evaluate(float t) const;
};

}  // namespace engine
