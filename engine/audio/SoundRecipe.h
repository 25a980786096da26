#pragma once

#include <memory>
#include <string>

#include "engine/data/JsonDocument.h"
#include "engine/system/AudioClip.h"

namespace engine {

// A sound effect written as a recipe: a length, a volume and layered parts, each a synth
// patch (see SynthPatch.h) with a pitch and, optionally, its own stretch of the sound.
//
//   {"duration": 0.3, "volume": 0.8,
//    "parts": [{"wave": "square", "duty": 0.25,
//               "pitch": {"from": 220, "to": 880, "curve": "exponential"},
//               "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0.4, "release": 0.1}},
//              {"wave": "noise", "start": 0.0, "length": 0.05, "volume": 0.3}]}
//
// "pitch" is Hz, or a slide from one to another over the part ("curve" linear or exponential,
// exponential when left out). Noise needs no pitch: without one it is fresh every sample. A
// part runs from "start" (0 when left out) for "length" (to the end when left out) and fades
// out over its release so that it is silent when it ends.
//
// Throws ContentError at the first value that cannot be used.
std::shared_ptr<const AudioClip> RenderSoundRecipe(const JsonDocument& recipe, std::string name);

}  // namespace engine
