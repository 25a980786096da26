#pragma once

#include <cmath>

namespace engine {

enum class SlideCurve { Linear, Exponential };

// A frequency that moves from one value to another over a sound. Exponential moves by equal
// musical steps, which is how a rising jump or a falling laser is heard; linear rushes at the top.
struct PitchSlide {
    double from = 440.0;  // Hz
    double to = 440.0;
    SlideCurve curve = SlideCurve::Exponential;

    static PitchSlide Steady(double frequency) { return {frequency, frequency, SlideCurve::Linear}; }

    // progress runs from 0 at the start to 1 at the end.
    double At(double progress) const {
        if (curve == SlideCurve::Linear) return from + (to - from) * progress;
        return from * std::pow(to / from, progress);
    }
};

}  // namespace engine
