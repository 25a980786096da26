/*
 * Turns the written notes of a voice into timed ones. ReadVoiceNotes splits each string into
 * words, has ParseNote decode them one at a time, and keeps a running position in ticks that gives
 * notes their start, tests bar lines and must end on the score's length. ParseNote hands back a
 * message instead of throwing, because its caller holds the JSON line and the note's place in it.
 */
#include "engine/audio/NoteText.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace engine {
namespace {

// 192 ticks: a 32nd is 6 and its dot adds 3, so no length that ParseNote accepts is rounded.
constexpr int kWholeNote = 4 * ScoreNote::kTicksPerBeat;

// to_chars writes the shortest exact form, so 72 ticks read as 1.5. It adds no terminator, hence
// the string is built from the end pointer.
std::string Beats(int ticks) {
    char text[32];
    double beats = static_cast<double>(ticks) / ScoreNote::kTicksPerBeat;
    return std::string(text, std::to_chars(text, text + sizeof text, beats).ptr);
}

// The semitone of a letter above C, or nothing.
std::optional<int> LetterSemitone(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return std::nullopt;
    }
}

// One note's text, or a message saying what was expected.
struct ParsedNote {
    int length = 0;
    std::optional<int> key;  // empty for a rest
    std::string problem;
};

// Reads left to right with one cursor. Check problem before using the rest: trailing text is found
// last, when key and length are already filled in.
ParsedNote ParseNote(std::string_view text) {
    ParsedNote note;
    size_t at = 0;
    // Past the end this yields a NUL, which matches none of the expected characters, so a note cut
    // short fails the ordinary checks.
    auto peek = [&] { return at < text.size() ? text[at] : '\0'; };
    if (peek() == 'R') {
        ++at;
    } else if (std::optional<int> semitone = LetterSemitone(peek())) {
        ++at;
        int key = *semitone;
        if (peek() == '#' || peek() == 'b') {
            key += peek() == '#' ? 1 : -1;
            ++at;
        }
        if (peek() < '0' || peek() > '8') {
            note.problem = "expected an octave 0 to 8 after the note name";
            return note;
        }
        // Octave 0 starts at key 12, so A4 is 9 + 12 * 5 = 69. The octave belongs to the letter
        // before its accidental: Cb4 is 59, the same key as B3.
        note.key = key + 12 * (peek() - '0' + 1);
        ++at;
    } else {
        note.problem = "expected a letter A to G, or R for a rest";
        return note;
    }
    if (peek() != '/') {
        note.problem = "expected '/' and a length (1, 2, 4, 8, 16 or 32)";
        return note;
    }
    ++at;
    int divisor = 0;
    auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), divisor);
    at = static_cast<size_t>(end - text.data());
    // A power of two has a single bit set, so 8 & 7 is 0 while 6 & 5 is 4 and is refused.
    if (error != std::errc() || divisor <= 0 || divisor > 32 || (divisor & (divisor - 1)) != 0) {
        note.problem = "expected a length of 1, 2, 4, 8, 16 or 32 after '/'";
        return note;
    }
    note.length = kWholeNote / divisor;
    if (peek() == '.') {
        note.length += note.length / 2;
        ++at;
    }
    if (at < text.size()) note.problem = "unexpected text after the length";
    return note;
}

// 11 to 13 take "th" in each hundred, though 21 gives "21st" and 112 "112th".
std::string Ordinal(int n) {
    static constexpr const char* kSuffixes[] = {"th", "st", "nd", "rd"};
    bool teen = n % 100 >= 11 && n % 100 <= 13;
    return std::to_string(n) + (teen || n % 10 > 3 ? "th" : kSuffixes[n % 10]);
}

}  // namespace

// Twelve keys double the frequency: 69 gives 440 Hz and 81 gives 880.
double ScoreNote::Frequency() const { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

std::vector<ScoreNote> ReadVoiceNotes(const JsonDocument& doc, const nlohmann::json& lines, int beatsPerBar,
                                      int bars) {
    std::vector<ScoreNote> notes;
    // Runs on across the strings, so a bar may begin in one and end in the next. beatsPerBar must
    // not be 0, as bar lines divide by it.
    int at = 0;  // ticks from the start of the voice
    const int barTicks = beatsPerBar * ScoreNote::kTicksPerBeat;
    for (const nlohmann::json& line : doc.Array(lines)) {
        std::istringstream words(doc.String(line));
        std::string word;
        int count = 0;
        while (words >> word) {
            if (word == "|") {
                // In 4/4 a bar is 192 ticks; a bar line after three quarter notes finds 144 left
                // over and is reported as 3 beats into bar 1. One at the very start passes.
                if (at % barTicks != 0)
                    throw doc.ErrorAt(line, "a bar line falls " + Beats(at % barTicks) + " beats into bar " +
                                                std::to_string(at / barTicks + 1) + " (" +
                                                (count == 0 ? "at the start of this text"
                                                            : "after the " + Ordinal(count) + " note here") +
                                                "); a bar has " +
                                                std::to_string(beatsPerBar) + " beats");
                continue;
            }
            // Rests count here too, so the ordinal in a message matches what the writer sees; bar
            // lines do not.
            ++count;
            ParsedNote note = ParseNote(word);
            if (!note.problem.empty())
                throw doc.ErrorAt(line, "bad note \"" + word + "\" (the " + Ordinal(count) + " note here): " +
                                            note.problem);
            if (note.key) notes.push_back({at, note.length, *note.key});
            at += note.length;
        }
    }
    if (at != bars * barTicks)
        throw doc.ErrorAt(lines, "the notes last " + Beats(at) + " beats; the score has " + Beats(bars * barTicks) +
                                     " (bars " + std::to_string(bars) + " x beatsPerBar " +
                                     std::to_string(beatsPerBar) + ")");
    return notes;
}

}  // namespace engine
