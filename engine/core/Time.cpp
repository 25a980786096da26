#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::SetTimeScale(float scale) {
    scale = std::max(scale, 0.0f);
    if (scale == timeScale_) return;
    timeScale_ = scale;
    if (scaleListener_) scaleListener_(scale);
}

double Time::BeginFrame(double realDelta) {
    double clamped = std::clamp(realDelta, 0.0, kMaxFrameDelta);
    frameDelta_ = static_cast<float>(clamped);
    realTime_ += clamped;
    double scaled = clamped * timeScale_;
    scaledTime_ += scaled;
    ++frameCount_;
    return scaled;
}

}  // namespace engine
