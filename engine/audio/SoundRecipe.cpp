/*
 * Renders a sound effect by adding its parts into one buffer. RenderSoundRecipe sizes and zeroes
 * the buffer, MixPart reads and renders each part and adds it at its offset, and FinishMix scales
 * and limits the sum last. Nothing is clamped between parts, so loud layers can still be brought
 * down by the overall volume.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthPatch.h"
#include "engine/audio/SynthReading.h"
#include "engine/data/KnownMembers.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, SlideCurve> kCurveNames[] = {{"linear", SlideCurve::Linear},
                                                                   {"exponential", SlideCurve::Exponential}};
// Half the sample rate is the highest frequency samples can carry. An exponential slide divides by
// its starting pitch, so zero would break it.
constexpr NumberRange kAudible{0.0, AudioClip::kSampleRate / 2.0, false, false};

// Rounds to the nearest sample, so a product a hair under a whole number does not lose one.
size_t SampleCount(double seconds) { return static_cast<size_t>(std::lround(seconds * AudioClip::kSampleRate)); }

PitchSlide ReadPitch(const JsonDocument& doc, const nlohmann::json& part, Waveform wave) {
    const nlohmann::json* pitch = doc.OptionalMember(part, "pitch");
    if (!pitch) {
        // At the sample rate the oscillator completes one period per sample and so draws a new
        // noise value each time.
        if (wave == Waveform::Noise) return PitchSlide::Steady(AudioClip::kSampleRate);
        throw doc.ErrorAt(part, "expected a member \"pitch\" (Hz, or {\"from\": Hz, \"to\": Hz})");
    }
    if (pitch->is_number()) return PitchSlide::Steady(ReadNumber(doc, *pitch, kAudible));
    RequireKnownMembers(doc, *pitch, {"from", "to", "curve"});
    PitchSlide slide;
    slide.from = ReadNumber(doc, *pitch, "from", kAudible);
    slide.to = ReadNumber(doc, *pitch, "to", kAudible);
    if (const nlohmann::json* curve = doc.OptionalMember(*pitch, "curve"))
        slide.curve = ReadChoice(doc, *curve, kCurveNames, "slide curve");
    return slide;
}

void MixPart(const JsonDocument& doc, const nlohmann::json& part, double duration, std::vector<float>& out) {
    // A part is a patch with a pitch and its stretch of the sound.
    RequireKnownMembers(doc, part,
                        {"wave", "duty", "seed", "envelope", "filter", "volume", "pitch", "start", "length"});
    // ReadSynthPatch does not check for unknown members itself, so a member added to patches must
    // join the list above.
    SynthPatch patch = ReadSynthPatch(doc, part);
    PitchSlide pitch = ReadPitch(doc, part, patch.wave);
    double start = ReadNumber(doc, part, "start", kNotNegative, 0.0);
    if (start >= duration) throw doc.ErrorAt(doc.Member(part, "start"), "the part starts after the sound has ended");
    double length = ReadNumber(doc, part, "length", kPositive, duration - start);
    // The tolerance absorbs floating-point error: 0.1 + 0.2 comes out slightly above a duration of
    // 0.3.
    if (start + length > duration + 1e-9)
        throw doc.ErrorAt(doc.Member(part, "length"), "the part runs past the end of the sound (\"duration\")");

    size_t first = SampleCount(start);
    // Start and length round separately: 10.5 samples each become 11 + 11, one more than a
    // 21-sample sound holds. As start is below duration, first cannot exceed the size and the
    // subtraction cannot wrap.
    size_t count = std::min(SampleCount(length), out.size() - first);
    // Lets go early enough for the tail to fit: a length of 0.3 with a tail of 0.1 holds for 0.2.
    // A tail longer than the part gives a hold of 0.
    double holdTime = std::max(0.0, length - patch.envelope.Tail());
    std::vector<float> tone = RenderTone(patch, pitch, holdTime, count);
    for (size_t i = 0; i < count; ++i) out[first + i] += tone[i];
}

}  // namespace

std::shared_ptr<const AudioClip> RenderSoundRecipe(const JsonDocument& recipe, std::string name) {
    const nlohmann::json& root = recipe.root();
    RequireKnownMembers(recipe, root, {"duration", "volume", "parts"});
    double duration = ReadNumber(recipe, root, "duration", {0.0, 60.0, false, true});
    double volume = ReadNumber(recipe, root, "volume", kNotNegative, 1.0);
    const nlohmann::json& parts = recipe.Array(recipe.Member(root, "parts"));
    if (parts.empty()) throw recipe.ErrorAt(parts, "expected at least one part");

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples.assign(SampleCount(duration), 0.0f);
    for (const nlohmann::json& part : parts) MixPart(recipe, part, duration, clip->samples);
    FinishMix(clip->samples, volume);
    return clip;
}

}  // namespace engine
