#pragma once

#include <vector>

#include "engine/data/JsonDocument.h"

namespace engine {

// A note of a score, timed in ticks from the start of its voice.
struct ScoreNote {
    static constexpr int kTicksPerBeat = 48;  // a beat is a quarter note; 48 holds dotted 32nds

    int start = 0;
    int length = 0;
    int key = 69;  // semitones, 69 is A4 (440 Hz), 60 is middle C

    double Frequency() const;
};

// A voice's notes, written as a list of strings, each any number of whitespace-separated notes:
//
//   ["| C4/4 E4/8 G4/8. Bb3/16 R/4 |", "F#5/2 G5/2 |"]
//
// A note is a letter A to G, an optional sharp (#) or flat (b), an octave 0 to 8, then '/'
// and its length as a fraction of a whole note (1, 2, 4, 8, 16 or 32), with a trailing '.' for
// one and a half times that. R is a rest. '|' marks a bar line and must fall where a bar ends.
// The notes must fill the score's bars exactly, so the voices of a loop stay together.
// Throws ContentError at the string that holds a bad note, saying which note. Rests are left
// out of the result.
std::vector<ScoreNote> ReadVoiceNotes(const JsonDocument& doc, const nlohmann::json& lines, int beatsPerBar,
                                      int bars);

}  // namespace engine
