#pragma once

#include "engine/core/SceneTree.h"

namespace engine {

// Advances an engine by fixed 1/60 s frames of real time: the clock of headless play and of
// tests, so every run of the same input is the same run.
class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessDriver(SceneTree& tree) : tree_(tree) {}

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) tree_.Frame(kFrameSeconds);
    }
    // Whole frames covering the time (rounded to the nearest frame).
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }

private:
    SceneTree& tree_;
};

}  // namespace engine
