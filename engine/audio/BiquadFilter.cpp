/*
 * Works out the coefficients of a second-order recursion once from cutoff and resonance, then
 * filters samples one by one in playing order, since each output depends on earlier ones.
 */
#include "engine/audio/BiquadFilter.h"

#include <cmath>
#include <numbers>

#include "engine/system/AudioClip.h"

namespace engine {

BiquadFilter::BiquadFilter(const FilterSettings& settings) {
    double w = 2.0 * std::numbers::pi * settings.cutoff / AudioClip::kSampleRate;
    double cosW = std::cos(w);
    double alpha = std::sin(w) / (2.0 * settings.resonance);
    double a0 = 1.0 + alpha;
    // Low-pass passes a constant input at gain 1; high-pass cancels it, since edge/2 - edge +
    // edge/2 is 0.
    double edge = settings.kind == FilterKind::LowPass ? 1.0 - cosW : 1.0 + cosW;
    double sign = settings.kind == FilterKind::LowPass ? 1.0 : -1.0;
    b0_ = edge / 2.0 / a0;
    b1_ = sign * edge / a0;
    b2_ = b0_;
    a1_ = -2.0 * cosW / a0;
    a2_ = (1.0 - alpha) / a0;
}

float BiquadFilter::Process(float in) {
    // Transposed direct form II: two state values, steady with cutoffs near either end.
    double out = b0_ * in + s1_;
    s1_ = b1_ * in - a1_ * out + s2_;
    s2_ = b2_ * in - a2_ * out;
    return static_cast<float>(out);
}

}  // namespace engine
