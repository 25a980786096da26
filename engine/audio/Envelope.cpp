#include "engine/audio/Envelope.h"

#include <algorithm>

namespace engine {
namespace {

// Falls ease out as a square, which sounds like a struck string rather than a fader.
double Fall(double progress) {
    double left = 1.0 - std::clamp(progress, 0.0, 1.0);
    return left * left;
}

}  // namespace

double Envelope::Tail() const { return std::max(release, kShortestRamp); }

double Envelope::Level(double t, double holdTime) const {
    if (t < 0.0) return 0.0;
    if (t < holdTime) return HeldLevel(t);
    // Let go during the attack or decay: release from wherever the level had got to.
    return HeldLevel(holdTime) * Fall((t - holdTime) / Tail());
}

double Envelope::HeldLevel(double t) const {
    double rise = std::max(attack, kShortestRamp);
    if (t < rise) return t / rise;
    t -= rise;
    if (t < decay) return sustain + (1.0 - sustain) * Fall(t / decay);
    return sustain;
}

}  // namespace engine
