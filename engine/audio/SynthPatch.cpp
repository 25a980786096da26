/*
 * Reads a synth patch from JSON and renders tones from it. ReadSynthPatch starts from the defaults
 * in the structs and replaces what the object supplies. RenderTone then runs oscillator, filter,
 * envelope and volume for each sample, with state that lasts for one call, so equal arguments give
 * equal samples. Its output is not limited; callers add tones together and pass the sum to
 * FinishMix once.
 */
#include "engine/audio/SynthPatch.h"

#include <algorithm>

#include "engine/audio/SynthReading.h"
#include "engine/data/KnownMembers.h"
#include "engine/system/AudioClip.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, Waveform> kWaveNames[] = {{"sine", Waveform::Sine},
                                                                {"square", Waveform::Square},
                                                                {"triangle", Waveform::Triangle},
                                                                {"saw", Waveform::Saw},
                                                                {"noise", Waveform::Noise}};
constexpr std::pair<std::string_view, FilterKind> kFilterNames[] = {{"lowpass", FilterKind::LowPass},
                                                                    {"highpass", FilterKind::HighPass}};

// Each field's own default is passed as the fallback, so defaults are changed in Envelope and not
// here.
Envelope ReadEnvelope(const JsonDocument& doc, const nlohmann::json& object) {
    RequireKnownMembers(doc, object, {"attack", "decay", "sustain", "release"});
    Envelope envelope;
    envelope.attack = ReadNumber(doc, object, "attack", kNotNegative, envelope.attack);
    envelope.decay = ReadNumber(doc, object, "decay", kNotNegative, envelope.decay);
    envelope.sustain = ReadNumber(doc, object, "sustain", kFraction, envelope.sustain);
    envelope.release = ReadNumber(doc, object, "release", kNotNegative, envelope.release);
    return envelope;
}

// Type and cutoff have no fallback, unlike resonance: a filter has to state both.
FilterSettings ReadFilter(const JsonDocument& doc, const nlohmann::json& object) {
    RequireKnownMembers(doc, object, {"type", "cutoff", "resonance"});
    FilterSettings filter;
    filter.kind = ReadChoice(doc, doc.Member(object, "type"), kFilterNames, "filter type");
    filter.cutoff = ReadNumber(doc, object, "cutoff", {0.0, AudioClip::kSampleRate / 2.0, false, false});
    filter.resonance = ReadNumber(doc, object, "resonance", {0.1, 20.0}, filter.resonance);
    return filter;
}

}  // namespace

// Leaves unknown members to the caller, since the object may also hold members that are not the
// patch's, such as a sound part's pitch.
SynthPatch ReadSynthPatch(const JsonDocument& doc, const nlohmann::json& object) {
    SynthPatch patch;
    patch.wave = ReadChoice(doc, doc.Member(object, "wave"), kWaveNames, "waveform");
    patch.duty = ReadNumber(doc, object, "duty", {0.0, 1.0, false, false}, patch.duty);
    if (const nlohmann::json* seed = doc.OptionalMember(object, "seed")) {
        int value = doc.Integer(*seed);
        // Must come before the cast, which would turn -1 into 4294967295.
        if (value < 0) throw doc.ErrorAt(*seed, "expected a whole number, 0 or more");
        patch.seed = static_cast<uint32_t>(value);
    }
    if (const nlohmann::json* envelope = doc.OptionalMember(object, "envelope"))
        patch.envelope = ReadEnvelope(doc, *envelope);
    if (const nlohmann::json* filter = doc.OptionalMember(object, "filter")) patch.filter = ReadFilter(doc, *filter);
    patch.volume = ReadNumber(doc, object, "volume", kNotNegative, patch.volume);
    return patch;
}

// holdTime is in seconds, length in samples. The pitch slide spans the whole length, release
// included.
std::vector<float> RenderTone(const SynthPatch& patch, const PitchSlide& pitch, double holdTime, size_t length) {
    std::vector<float> samples(length);
    Oscillator oscillator(patch.wave, patch.duty, patch.seed);
    std::optional<BiquadFilter> filter;
    if (patch.filter) filter.emplace(*patch.filter);
    for (size_t i = 0; i < length; ++i) {
        // Dividing by length - 1 makes the last sample land exactly on the slide's end: five
        // samples give 0, 0.25, 0.5, 0.75 and 1. A single sample would divide by zero, so it stays
        // at the start.
        double progress = length > 1 ? static_cast<double>(i) / static_cast<double>(length - 1) : 0.0;
        float sample = oscillator.Next(pitch.At(progress));
        if (filter) sample = filter->Process(sample);
        double t = static_cast<double>(i) / AudioClip::kSampleRate;
        // The envelope comes after the filter, so it also fades whatever the filter is still
        // ringing with.
        samples[i] = static_cast<float>(sample * patch.envelope.Level(t, holdTime) * patch.volume);
    }
    return samples;
}

void FinishMix(std::vector<float>& samples, double volume) {
    for (float& sample : samples) sample = std::clamp(static_cast<float>(sample * volume), -1.0f, 1.0f);
}

}  // namespace engine
