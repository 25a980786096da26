#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/system/AudioClip.h"

namespace engine {
namespace {

// Smooths the jump of a square or saw edge over one sample either side, so high notes do not
// fold back into a harsh buzz. t is the phase since the edge, step the phase per sample.
double EdgeCorrection(double t, double step) {
    if (t < step) {
        t /= step;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - step) {
        t = (t - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::Next(double frequency) {
    double step = std::min(frequency / AudioClip::kSampleRate, 0.5);
    double p = phase_;
    double value = 0.0;
    switch (wave_) {
        case Waveform::Sine:
            value = std::sin(2.0 * std::numbers::pi * p);
            break;
        case Waveform::Square: {
            value = p < duty_ ? 1.0 : -1.0;
            double sinceFall = p >= duty_ ? p - duty_ : p - duty_ + 1.0;
            value += EdgeCorrection(p, step) - EdgeCorrection(sinceFall, step);
            break;
        }
        case Waveform::Triangle:
            value = p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0;
            break;
        case Waveform::Saw:
            value = 2.0 * p - 1.0 - EdgeCorrection(p, step);
            break;
        case Waveform::Noise:
            value = held_;
            break;
    }
    phase_ += frequency / AudioClip::kSampleRate;
    if (phase_ >= 1.0) {
        phase_ -= std::floor(phase_);
        if (wave_ == Waveform::Noise) held_ = noise_.Next();
    }
    return static_cast<float>(std::clamp(value, -1.0, 1.0));
}

}  // namespace engine
