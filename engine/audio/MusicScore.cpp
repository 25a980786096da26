/*
 * Turns a JSON score into one clip whose end runs on into its start when looped. The tempo and
 * counts fix the length first, the instruments are read next because voices refer to them by name,
 * and each note is then rendered as a tone and added into a shared buffer. Counts out of range and
 * unknown instrument names end the reading with an error tied to their place in the document.
 */
#include "engine/audio/MusicScore.h"

#include <cmath>
#include <map>

#include "engine/audio/NoteText.h"
#include "engine/audio/SynthPatch.h"
#include "engine/audio/SynthReading.h"
#include "engine/data/KnownMembers.h"

namespace engine {
namespace {

// A tune loops; ten minutes is far beyond any, and bounds the memory a score may ask for.
constexpr double kLongestScoreSeconds = 600.0;

int ReadCount(const JsonDocument& doc, const nlohmann::json& object, const char* key, int most) {
    const nlohmann::json& value = doc.Member(object, key);
    int count = doc.Integer(value);
    if (count < 1 || count > most)
        throw doc.ErrorAt(value, "expected a whole number from 1 to " + std::to_string(most));
    return count;
}

std::map<std::string, SynthPatch, std::less<>> ReadInstruments(const JsonDocument& doc, const nlohmann::json& list) {
    std::map<std::string, SynthPatch, std::less<>> instruments;
    for (const auto& [name, patch] : doc.Object(list).items()) {
        RequireKnownMembers(doc, patch, {"wave", "duty", "seed", "envelope", "filter", "volume"});
        instruments.emplace(name, ReadSynthPatch(doc, patch));
    }
    if (instruments.empty()) throw doc.ErrorAt(list, "expected at least one instrument");
    return instruments;
}

// The reference points into instruments, so the map must outlive its use; the caller keeps it for
// the whole mix.
const SynthPatch& FindInstrument(const JsonDocument& doc, const nlohmann::json& value,
                                 const std::map<std::string, SynthPatch, std::less<>>& instruments) {
    std::string name = doc.String(value);
    auto found = instruments.find(name);
    if (found != instruments.end()) return found->second;
    std::string known;
    for (const auto& entry : instruments) known += (known.empty() ? "" : ", ") + entry.first;
    throw doc.ErrorAt(value, "unknown instrument \"" + name + "\": the score has " + known);
}

}  // namespace

std::shared_ptr<const AudioClip> RenderMusicScore(const JsonDocument& score, std::string name) {
    const nlohmann::json& root = score.root();
    RequireKnownMembers(score, root, {"tempo", "beatsPerBar", "bars", "volume", "instruments", "voices"});
    double tempo = ReadNumber(score, root, "tempo", {10.0, 400.0});
    int beatsPerBar = ReadCount(score, root, "beatsPerBar", 16);
    int bars = ReadCount(score, root, "bars", 256);
    const int scoreTicks = bars * beatsPerBar * ScoreNote::kTicksPerBeat;
    // At tempo 120 a beat lasts 60 / 120 = 0.5 s, so 8 bars of 4 beats come to 16 s.
    const double secondsPerTick = 60.0 / tempo / ScoreNote::kTicksPerBeat;
    // Checked before the sample buffer is sized, since the count limits alone allow 4096 beats,
    // over six hours at tempo 10.
    if (const double seconds = scoreTicks * secondsPerTick; seconds > kLongestScoreSeconds)
        throw score.ErrorAt(score.Member(root, "bars"),
                            "the score lasts " + std::to_string(static_cast<int>(seconds)) +
                                " s; a score may last at most " + std::to_string(static_cast<int>(kLongestScoreSeconds)) +
                                " s");
    double volume = ReadNumber(score, root, "volume", kNotNegative, 1.0);
    auto instruments = ReadInstruments(score, score.Member(root, "instruments"));
    const nlohmann::json& voices = score.Array(score.Member(root, "voices"));
    if (voices.empty()) throw score.ErrorAt(voices, "expected at least one voice");

    // Rounds positions from the start of the score, never lengths, so rounding errors do not add
    // up and a note ends on the very sample where the next begins.
    auto sampleAt = [&](int tick) {
        return static_cast<size_t>(std::lround(tick * secondsPerTick * AudioClip::kSampleRate));
    };

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples.assign(sampleAt(scoreTicks), 0.0f);
    // Above zero, as the modulo below needs: one beat at tempo 400 still lasts 0.15 s.
    const size_t loopLength = clip->samples.size();
    for (const nlohmann::json& voice : voices) {
        RequireKnownMembers(score, voice, {"instrument", "notes"});
        const SynthPatch& patch = FindInstrument(score, score.Member(voice, "instrument"), instruments);
        for (const ScoreNote& note : ReadVoiceNotes(score, score.Member(voice, "notes"), beatsPerBar, bars)) {
            size_t start = sampleAt(note.start);
            size_t held = sampleAt(note.start + note.length) - start;
            // Rounded up so the fall to silence is not cut short.
            size_t ringing = held + static_cast<size_t>(std::ceil(patch.envelope.Tail() * AudioClip::kSampleRate));
            double holdTime = static_cast<double>(held) / AudioClip::kSampleRate;
            std::vector<float> tone = RenderTone(patch, PitchSlide::Steady(note.Frequency()), holdTime, ringing);
            // A tail past the end wraps to the start: in a loop of 1000 samples, sample 15 of a
            // tone starting at 990 lands on 5.
            for (size_t i = 0; i < tone.size(); ++i) clip->samples[(start + i) % loopLength] += tone[i];
        }
    }
    FinishMix(clip->samples, volume);
    return clip;
}

}  // namespace engine
