/*
 * Renders sounds and music from JSON text and checks the samples that come out. Recipe and Score
 * parse and render a string; SampleAt, CrossingRate and Peak then measure the clip, so
 * expectations stand in seconds, hertz and loudness and not as stored waveforms. One test renders
 * the shipped content, and the last suite feeds in broken sources and checks the place and wording
 * of the error. The name test.json given to the parser matters there, because the expected
 * messages begin with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/MusicScore.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Recipe(std::string_view text) {
    return RenderSoundRecipe(JsonDocument::Parse("test.json", text), "test");
}

std::shared_ptr<const AudioClip> Score(std::string_view text) {
    return RenderMusicScore(JsonDocument::Parse("test.json", text), "test");
}

// Rounds, since a product that lands just under a whole number would lose a sample if it were cut
// off.
size_t SampleAt(double seconds) { return static_cast<size_t>(std::lround(seconds * AudioClip::kSampleRate)); }

// Sign changes per second between two times: twice the frequency of a plain tone.
double CrossingRate(const AudioClip& clip, double from, double to) {
    // Starts one sample in because each step looks back at the one before. Zero counts as
    // positive, so silence has no crossings. The caller keeps the window inside the clip and
    // longer than zero.
    int crossings = 0;
    for (size_t i = SampleAt(from) + 1; i < SampleAt(to); ++i)
        crossings += (clip.samples[i - 1] < 0.0f) != (clip.samples[i] < 0.0f);
    return crossings / (to - from);
}

float Peak(const AudioClip& clip, double from, double to) {
    // The end is held to the clip's size, so the full length may be asked for; an empty window
    // gives 0.
    float peak = 0.0f;
    for (size_t i = SampleAt(from); i < std::min(SampleAt(to), clip.samples.size()); ++i)
        peak = std::max(peak, std::abs(clip.samples[i]));
    return peak;
}

constexpr std::string_view kLayeredRecipe = R"({"duration": 0.37, "volume": 2.5, "parts": [
    {"wave": "noise", "seed": 5, "filter": {"type": "lowpass", "cutoff": 3000}, "volume": 0.8},
    {"wave": "square", "duty": 0.3, "pitch": {"from": 300, "to": 90, "curve": "linear"},
     "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.7, "release": 0.1}},
    {"wave": "saw", "pitch": 220, "start": 0.1, "length": 0.2,
     "filter": {"type": "highpass", "cutoff": 400, "resonance": 4}}]})";

TEST(SoundRecipe, RendersTheSameSamplesEveryTime) {
    auto first = Recipe(kLayeredRecipe);
    EXPECT_EQ(first->samples, Recipe(kLayeredRecipe)->samples);

    // The 9 is the length of the text being swapped. If the recipe ever loses that text, find
    // returns npos and replace throws, so the test cannot go on with an unchanged recipe.
    std::string reseeded(kLayeredRecipe);
    reseeded.replace(reseeded.find("\"seed\": 5"), 9, "\"seed\": 6");
    EXPECT_NE(first->samples, Recipe(reseeded)->samples);
}

TEST(SoundRecipe, LastsItsDurationStaysWithinFullScaleAndEndsSilent) {
    auto clip = Recipe(kLayeredRecipe);
    EXPECT_EQ(clip->name, "test");
    EXPECT_EQ(clip->samples.size(), SampleAt(0.37));
    // Driven well past full scale: held at the limit, never beyond.
    EXPECT_EQ(Peak(*clip, 0.0, 0.37), 1.0f);
    EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(),
                            [](float s) { return s >= -1.0f && s <= 1.0f; }));
    EXPECT_LT(std::abs(clip->samples.back()), 0.01f);
}

TEST(SoundRecipe, PitchSlideRaisesTheCrossingRateAlongItsCurve) {
    auto slide = [](const char* curve) {
        return Recipe(std::string(R"({"duration": 1, "parts": [{"wave": "sine", "pitch": {"from": 200, "to": 2000,
                                    "curve": ")") + curve + "\"}}]}");
    };
    auto exponential = slide("exponential");
    auto linear = slide("linear");
    // The exponential slide is at 200 * 10^t, about 224 Hz at 0.05 s and 1783 Hz at 0.95 s, the
    // middles of these two windows. The halfway checks use windows of 0.02 s, where one crossing
    // more or less changes the rate by 50, so they cannot be much tighter.
    EXPECT_NEAR(CrossingRate(*exponential, 0.0, 0.1), 2 * 224.0, 20.0);
    EXPECT_NEAR(CrossingRate(*exponential, 0.9, 1.0), 2 * 1785.0, 60.0);
    // Halfway, an exponential slide is at the geometric mean, a linear one at the plain mean.
    EXPECT_NEAR(CrossingRate(*exponential, 0.49, 0.51), 2 * 632.0, 50.0);
    EXPECT_NEAR(CrossingRate(*linear, 0.49, 0.51), 2 * 1100.0, 100.0);
}

// RELEASE and NOTES are slots that OneNoteScore fills; its search minds case and passes over the
// keys spelt alike. Tempo 60 makes a beat one second and the only bar four seconds, which the
// notes have to fill.
constexpr const char* kOneNoteScore = R"({"tempo": 60, "beatsPerBar": 4, "bars": 1,
    "instruments": {"tone": {"wave": "sine", "envelope": {"release": RELEASE}}},
    "voices": [{"instrument": "tone", "notes": ["NOTES"]}]})";

std::string OneNoteScore(const std::string& notes, const std::string& release = "0") {
    std::string text = kOneNoteScore;
    text.replace(text.find("RELEASE"), 7, release);
    text.replace(text.find("NOTES"), 5, notes);
    return text;
}

TEST(MusicScore, NotesSoundAtTheirPitch) {
    const std::pair<const char*, double> notes[] = {{"A4", 440.0}, {"C5", 523.25}, {"Bb3", 233.08}, {"F#2", 92.50}};
    for (auto [note, hz] : notes) {
        // A whole note fills the four-second bar, and half a second at either end is left out of
        // the count. The tolerance of half a percent is far below the six percent or so between
        // neighbouring semitones.
        auto clip = Score(OneNoteScore(std::string(note) + "/1"));
        EXPECT_NEAR(CrossingRate(*clip, 0.5, 3.5) / 2.0, hz, hz * 0.005) << note;
    }
}

TEST(MusicScore, LastsItsBarsTimesBeatsAtTheTempo) {
    // Every bar adds up to 3 beats; the lead's first is 1.5 + 0.5 + 0.25 + 0.25 + 0.5. Six beats
    // at 150 a minute last 2.4 s.
    const char* waltz = R"({"tempo": 150, "beatsPerBar": 3, "bars": 2,
        "instruments": {"lead": {"wave": "triangle"}, "drum": {"wave": "noise"}},
        "voices": [{"instrument": "lead", "notes": ["| C4/4. D4/8 E4/16 Eb4/16 F4/8 |", "G4/2 R/4 |"]},
                   {"instrument": "drum", "notes": ["C2/8 R/8 R/2 | R/4. C2/8 R/4 |"]}]})";
    EXPECT_EQ(Score(waltz)->samples.size(), SampleAt(2 * 3 * 60.0 / 150.0));
}

TEST(MusicScore, ARingingLastNoteWrapsRoundToTheStart) {
    // A rest, then a note whose release rings on past the end of the loop.
    auto clip = Score(OneNoteScore("R/2 A4/2", "0.5"));
    EXPECT_EQ(clip->samples.size(), SampleAt(4.0));
    EXPECT_GT(Peak(*clip, 0.0, 0.1), 0.3f);
    EXPECT_LT(Peak(*clip, 0.6, 2.0), 1e-6f);
    // Where the loop joins, the wave goes on without a step.
    EXPECT_LT(std::abs(clip->samples.front() - clip->samples.back()), 0.1f);
}

TEST(ShippedSounds, EveryRecipeAndScoreRendersAudibly) {
    // Three steps up from this source file is the folder that holds content, so the test needs the
    // source tree where it was when compiled.
    const auto content = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
    int rendered = 0;
    for (const char* kind : {"sounds", "music"}) {
        for (const auto& entry : std::filesystem::directory_iterator(content / kind)) {
            JsonDocument doc = JsonDocument::Load(entry.path(), entry.path().filename().string());
            auto clip = std::string(kind) == "music" ? RenderMusicScore(doc, "m") : RenderSoundRecipe(doc, "s");
            EXPECT_GT(Peak(*clip, 0.0, clip->length()), 0.1f) << entry.path().filename();
            ++rendered;
        }
    }
    // Without this, empty folders would pass with nothing rendered.
    EXPECT_GE(rendered, 6);
}

// A source that must be refused: where is line and column, both counted from 1, and says is a
// piece of the message that follows them.
struct BadSource {
    bool isScore;
    std::string text;
    const char* where;
    const char* says;
};

void PrintTo(const BadSource& bad, std::ostream* out) { *out << bad.text; }

class SynthErrors : public ::testing::TestWithParam<BadSource> {};

TEST_P(SynthErrors, NameThePlaceAndWhatWasExpected) {
    const BadSource& bad = GetParam();
    try {
        bad.isScore ? Score(bad.text) : Recipe(bad.text);
        // Reached when nothing was thrown. An exception of another type passes the catch below and
        // fails the test by itself.
        FAIL() << "rendered";
    } catch (const ContentError& error) {
        std::string what = error.what();
        EXPECT_EQ(what.rfind(std::string("test.json:") + bad.where + ": ", 0), 0u) << what;
        EXPECT_NE(what.find(bad.says), std::string::npos) << what;
    }
}

// A one-bar score whose lead voice plays these lines; the list starts at line 3, column 45.
std::string LeadScore(const char* lines) {
    // The lines bring their own quotes, so the first string starts at column 46. After "C4/4
    // E4/4", a comma and a space, the second starts at 59.
    return std::string(R"({"tempo": 120, "beatsPerBar": 4, "bars": 1,
 "instruments": {"lead": {"wave": "square"}, "bass": {"wave": "saw"}},
 "voices": [{"instrument": "lead", "notes": [)") + lines + "]}]}";
}

// A missing member is reported at the opening brace of the object that lacks it, a wrong or
// unknown one at its value: volme stands at column 32, but the error names column 41, where its 1
// is. A start of 0.5 and a length of 0.6 make 1.1 in a sound of 1 s, and the length gets the
// blame.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SynthErrors,
    ::testing::Values(
        BadSource{false, R"({"duration": 0.2,
 "parts": [{"wave": "sqare", "pitch": 440}]})",
                  "2:21", "unknown waveform \"sqare\": expected sine, square, triangle, saw or noise"},
        BadSource{false, R"({"parts": [{"wave": "sine", "pitch": 440}]})", "1:1", "expected a member \"duration\""},
        BadSource{false, R"({"duration": -0.5, "parts": [{"wave": "sine", "pitch": 440}]})", "1:14",
                  "expected a number above 0"},
        BadSource{false, R"({"duration": 1, "parts": [
  {"wave": "saw"}]})",
                  "2:3", "expected a member \"pitch\""},
        BadSource{false, R"({"duration": 1, "parts": [
  {"wave": "saw", "pitch": 99, "volme": 1}]})",
                  "2:41", "unknown member \"volme\""},
        BadSource{false, R"({"duration": 1, "parts": [{"wave": "saw", "pitch": 99,
 "start": 0.5, "length": 0.6}]})",
                  "2:26", "runs past the end"},
        BadSource{false, R"({"duration": 1, "parts": [{"wave": "noise",
 "filter": {"type": "lowpass", "cutoff": 30000}}]})",
                  "2:42", "expected a number above 0 and below 22050"},
        BadSource{false, R"({"duration": 1, "parts": [{"wave": "sine", "pitch": {"from": 1, "to": 2,
 "curve": "log"}}]})",
                  "2:11", "unknown slide curve \"log\": expected linear or exponential"}));

// A bad note is reported at the string that holds it and counted from that string's start: H4/4 is
// the voice's fourth note but the 2nd in its string. A wrong total is reported at the whole list,
// column 45. Tempo 10 makes a beat 6 s, so 16 * 256 beats last 24576 s. The instruments in the
// message stand in alphabetical order, not as declared.
INSTANTIATE_TEST_SUITE_P(
    Scores, SynthErrors,
    ::testing::Values(
        BadSource{true, R"({"tempo": 120, "beatsPerBar": 4, "bars": 0, "instruments": {}, "voices": []})", "1:42",
                  "expected a whole number from 1 to 256"},
        BadSource{true, R"({"tempo": 10, "beatsPerBar": 16, "bars": 256, "instruments": {}, "voices": []})", "1:42",
                  "the score lasts 24576 s; a score may last at most 600 s"},
        BadSource{true, LeadScore(R"("C4/4 E4/4", "G4/4 H4/4")"), "3:59",
                  "bad note \"H4/4\" (the 2nd note here): expected a letter A to G, or R for a rest"},
        BadSource{true, LeadScore(R"("C4/4 E4/3 G4/2")"), "3:46",
                  "bad note \"E4/3\" (the 2nd note here): expected a length of 1, 2, 4, 8, 16 or 32"},
        BadSource{true, LeadScore(R"("C9/1")"), "3:46",
                  "bad note \"C9/1\" (the 1st note here): expected an octave 0 to 8"},
        BadSource{true, LeadScore(R"("C4/4. E4/4 | G4/4 G4/8")"), "3:46",
                  "a bar line falls 2.5 beats into bar 1 (after the 2nd note here); a bar has 4 beats"},
        BadSource{true, LeadScore(R"("C4/4 E4/4 G4/8")"), "3:45",
                  "the notes last 2.5 beats; the score has 4 (bars 1 x beatsPerBar 4)"},
        BadSource{true, R"({"tempo": 120, "beatsPerBar": 4, "bars": 1,
 "instruments": {"lead": {"wave": "square"}, "bass": {"wave": "saw"}},
 "voices": [{"instrument": "drums", "notes": ["R/1"]}]})",
                  "3:28", "unknown instrument \"drums\": the score has bass, lead"},
        BadSource{true, R"({"tempo": 120, "beatsPerBar": 4, "bars": 1,
 "instruments": {"lead": {"wave": "square", "envelope": {"sustain": 2}}},
 "voices": [{"instrument": "lead", "notes": ["R/1"]}]})",
                  "2:69", "expected a number from 0 to 1"}));

}  // namespace
}  // namespace engine
