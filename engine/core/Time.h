#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The engine's clocks. Scaled time drives physics, scaled waits and delayed destruction;
// real time ignores the scale.
class Time {
public:
    static constexpr float kFixedDelta = 0.02f;
    // A stall (a breakpoint, a slow disk) counts as this much, so the game cannot run away.
    static constexpr double kMaxFrameDelta = 0.1;

    // Scaled seconds of this frame; inside a physics step, the fixed step.
    float delta() const { return inPhysicsStep_ ? kFixedDelta : frameDelta_ * timeScale_; }
    float unscaledDelta() const { return frameDelta_; }
    float fixedDelta() const { return kFixedDelta; }
    double time() const { return scaledTime_; }
    double realTime() const { return realTime_; }
    uint64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    // Negative scales count as 0. The change applies from the next frame's clocks on.
    void SetTimeScale(float scale);
    // Told of every change of the scale (the event trace listens).
    void SetScaleListener(std::function<void(float)> listener) { scaleListener_ = std::move(listener); }

private:
    friend class SceneTree;
    // Returns the scaled seconds this frame adds.
    double BeginFrame(double realDelta);

    float frameDelta_ = 0.0f;
    float timeScale_ = 1.0f;
    double scaledTime_ = 0.0;
    double realTime_ = 0.0;
    uint64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
    std::function<void(float)> scaleListener_;
};

}  // namespace engine
