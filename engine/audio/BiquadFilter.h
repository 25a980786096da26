#pragma once

namespace engine {

enum class FilterKind { LowPass, HighPass };

struct FilterSettings {
    FilterKind kind = FilterKind::LowPass;
    double cutoff = 1000.0;     // Hz, below half the sample rate
    double resonance = 0.7071;  // Q; higher rings at the cutoff
};

// A two-pole low-pass or high-pass filter that keeps its state from sample to sample.
class BiquadFilter {
public:
    explicit BiquadFilter(const FilterSettings& settings);

    float Process(float in);

private:
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double s1_ = 0.0, s2_ = 0.0;
};

}  // namespace engine
