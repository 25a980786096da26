#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/BiquadFilter.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/PitchSlide.h"
#include "engine/data/JsonDocument.h"

namespace engine {

// The sound of one layer of an effect or one instrument of a score: a wave, its envelope, an
// optional filter and a volume. What pitch it plays and for how long is up to whoever plays it.
//
//   {"wave": "square", "duty": 0.25, "seed": 7, "volume": 0.5,
//    "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.6, "release": 0.2},
//    "filter": {"type": "lowpass", "cutoff": 2500, "resonance": 0.9}}
//
// Only "wave" is required. duty is for square waves, seed for noise. Whoever holds a patch
// checks the object's member names, as a patch may share its object with members of its own.
struct SynthPatch {
    Waveform wave = Waveform::Sine;
    double duty = 0.5;
    uint32_t seed = 1;
    Envelope envelope;
    std::optional<FilterSettings> filter;
    double volume = 1.0;
};

// Reads the patch members of object, leaving any others to the caller.
SynthPatch ReadSynthPatch(const JsonDocument& doc, const nlohmann::json& object);

// length samples of the patch playing pitch (its slide spread over all of them), let go
// holdTime seconds in.
std::vector<float> RenderTone(const SynthPatch& patch, const PitchSlide& pitch, double holdTime, size_t length);

// Scales a finished mix by its overall volume and holds it within [-1, 1].
void FinishMix(std::vector<float>& samples, double volume);

}  // namespace engine
