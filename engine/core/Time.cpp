/*
 * Advances the clocks once per frame from a clamped delta and passes scale changes to the
 * listener.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::SetTimeScale(float scale) {
    scale = std::max(scale, 0.0f);
    if (scale == timeScale_) return;
    timeScale_ = scale;
    // The scale is already stored, so a listener reading timeScale() sees the new value.
    if (scaleListener_) scaleListener_(scale);
}

double Time::BeginFrame(double realDelta, bool held) {
    double clamped = std::clamp(realDelta, 0.0, kMaxFrameDelta);
    realTime_ += clamped;
    ++frameCount_;
    held_ = held;
    if (held) clamped = 0.0;
    frameDelta_ = static_cast<float>(clamped);
    unscaledTime_ += clamped;
    double scaled = clamped * timeScale_;
    scaledTime_ += scaled;
    return scaled;
}

}  // namespace engine
