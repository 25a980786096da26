#pragma once

namespace engine {

// How loud a tone is over its life: a rise over attack, a fall over decay to the sustain level,
// held while the note is held, then a fall to silence over release. Times in seconds, levels
// in 0..1.
struct Envelope {
    // Even a zero attack or release ramps over this long: a wave cut in or out at full height
    // is heard as a click.
    static constexpr double kShortestRamp = 0.001;

    double attack = 0.0;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.0;

    // The level t seconds after the start of a note let go at holdTime.
    double Level(double t, double holdTime) const;
    // How long the sound goes on after it is let go.
    double Tail() const;

private:
    double HeldLevel(double t) const;
};

}  // namespace engine
