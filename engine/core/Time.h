#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The engine's clocks. Scaled time drives physics, scaled waits and delayed destruction;
// unscaled time ignores the scale. Both stand still while the scene is suspended
// (SceneTree::Suspend); real time never does.
class Time {
public:
    static constexpr float kFixedDelta = 0.02f;
    // A stall (a breakpoint, a slow disk) counts as this much, so the game cannot run away.
    static constexpr double kMaxFrameDelta = 0.1;

    // Scaled seconds of this frame; inside a physics step, the fixed step. 0 in a held frame.
    float delta() const { return inPhysicsStep_ ? kFixedDelta : frameDelta_ * timeScale_; }
    float unscaledDelta() const { return frameDelta_; }
    float fixedDelta() const { return kFixedDelta; }
    double time() const { return scaledTime_; }
    // Real seconds the scene has run, whatever the scale: the clock of real-time waits.
    double unscaledTime() const { return unscaledTime_; }
    // Every real second since the start, held frames too: the clock of what goes on over a
    // suspended scene (the services, sounds already playing).
    double realTime() const { return realTime_; }
    uint64_t frameCount() const { return frameCount_; }
    // This frame began with the scene suspended: its clocks add nothing.
    bool held() const { return held_; }

    float timeScale() const { return timeScale_; }
    // Negative scales count as 0. The change applies from the next frame's clocks on.
    void SetTimeScale(float scale);
    // Told of every change of the scale (the event trace listens).
    void SetScaleListener(std::function<void(float)> listener) { scaleListener_ = std::move(listener); }

private:
    friend class SceneTree;
    // Returns the scaled seconds this frame adds.
    double BeginFrame(double realDelta, bool held = false);

    float frameDelta_ = 0.0f;
    float timeScale_ = 1.0f;
    double scaledTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realTime_ = 0.0;
    uint64_t frameCount_ = 0;
    bool held_ = false;
    bool inPhysicsStep_ = false;
    std::function<void(float)> scaleListener_;
};

}  // namespace engine
