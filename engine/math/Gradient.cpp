#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    // NaN fails both comparisons of a clamp; count it as the start.
    t = t >= 0.0f ? std::min(t, 1.0f) : 0.0f;
    auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                  [](float at, const ColorKey& key) { return at < key.time; });
    if (after == keys.begin()) return keys.front().color;
    if (after == keys.end()) return keys.back().color;
    const ColorKey& before = *(after - 1);
    // before.time <= t < after->time, so the span is never zero.
    return Color::Lerp(before.color, after->color, (t - before.time) / (after->time - before.time));
}

}  // namespace engine
