#pragma once

#include "engine/core/Engine.h"

namespace engine {

// Advances an engine by fixed 1/60 s frames of real time: the clock of headless play and of
// tests, so every run of the same input is the same run.
class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessDriver(Engine& engine) : engine_(engine) {}

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine_.Frame(kFrameSeconds);
    }
    // Whole frames covering the time (rounded to the nearest frame).
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }

private:
    Engine& engine_;
};

}  // namespace engine
