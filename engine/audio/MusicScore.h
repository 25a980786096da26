#pragma once

#include <memory>
#include <string>

#include "engine/data/JsonDocument.h"
#include "engine/system/AudioClip.h"

namespace engine {

// A tune written as a score: named instruments (synth patches, see SynthPatch.h) and voices
// that play them, with notes written as text (see NoteText.h). A beat is a quarter note.
//
//   {"tempo": 120, "beatsPerBar": 4, "bars": 2, "volume": 0.8,
//    "instruments": {"lead": {"wave": "square", "duty": 0.25, "volume": 0.3,
//                             "envelope": {"decay": 0.2, "sustain": 0.5, "release": 0.1}}},
//    "voices": [{"instrument": "lead", "notes": ["| C4/4 E4/4 G4/4 C5/4 |", "G4/2 R/2 |"]}]}
//
// The clip is made to loop: it lasts exactly bars x beatsPerBar beats, every voice must fill
// that exactly, and whatever rings past the end (a release) wraps round to the start.
//
// Throws ContentError at the first value that cannot be used.
std::shared_ptr<const AudioClip> RenderMusicScore(const JsonDocument& score, std::string name);

}  // namespace engine
