#pragma once

#include <cstdint>

#include "engine/audio/NoiseGenerator.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One running tone. The frequency may change every sample (slides); the phase carries over so
// a slide never clicks. Noise holds each random value for one period of the frequency, so a
// pitch on noise reads as a hiss (high) or a rumble (low).
class Oscillator {
public:
    Oscillator(Waveform wave, double duty, uint32_t seed)
        : wave_(wave), duty_(duty), noise_(seed), held_(noise_.Next()) {}

    // The next sample in [-1, 1].
    float Next(double frequency);

private:
    Waveform wave_;
    double duty_;  // the share of a square's period spent high
    NoiseGenerator noise_;
    float held_;          // the noise value of the current period
    double phase_ = 0.0;  // in [0, 1)
};

}  // namespace engine
