#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Short buffers keep sound effects close to the action that made them.
constexpr int kChunkSize = 1024;

int MixVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }  // halts channels playing it
};

}  // namespace

struct SdlAudioDevice::Impl {
    // One clip in the card's format. The clip is watched, not kept: once it is gone, another
    // may take over its address.
    struct Converted {
        std::weak_ptr<const AudioClip> source;
        std::vector<Uint8> pcm;
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;  // declared after pcm: freed before it
    };

    bool ownsAudioSubsystem = false;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    std::unordered_map<const AudioClip*, Converted> clips;
    // The voice each mixer channel last started: a stale id must not stop whatever came after.
    int channelVoice[kVoices];
    int nextSerial = 0;
    bool paused = false;

    Impl() { std::fill(std::begin(channelVoice), std::end(channelVoice), -1); }

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    std::vector<Uint8> Convert(const std::vector<float>& samples) const;
    int ChannelOf(int voice) const {
        if (voice < 0) return -1;
        int channel = voice % kVoices;
        return channelVoice[channel] == voice ? channel : -1;
    }
};

std::vector<Uint8> SdlAudioDevice::Impl::Convert(const std::vector<float>& samples) const {
    // Linear resampling when the card does not run at the clips' rate.
    size_t inCount = samples.size();
    double step = static_cast<double>(AudioClip::kSampleRate) / frequency;
    size_t outFrames = frequency == AudioClip::kSampleRate
                           ? inCount
                           : std::max<size_t>(1, static_cast<size_t>(std::llround(static_cast<double>(inCount) / step)));
    size_t sampleBytes = SDL_AUDIO_BITSIZE(format) / 8;
    std::vector<Uint8> pcm(outFrames * channels * sampleBytes);
    Uint8* out = pcm.data();
    for (size_t frame = 0; frame < outFrames; ++frame) {
        float value = 0.0f;
        if (frequency == AudioClip::kSampleRate) {
            value = samples[frame];
        } else {
            double at = static_cast<double>(frame) * step;
            size_t first = std::min(static_cast<size_t>(at), inCount - 1);
            size_t second = std::min(first + 1, inCount - 1);
            float blend = static_cast<float>(at - static_cast<double>(first));
            value = samples[first] + (samples[second] - samples[first]) * blend;
        }
        value = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
        for (int channel = 0; channel < channels; ++channel) {
            if (format == AUDIO_F32SYS) {
                std::memcpy(out, &value, sizeof value);
            } else {
                auto sample = static_cast<Sint16>(std::lround(value * 32767.0f));
                std::memcpy(out, &sample, sizeof sample);
            }
            out += sampleBytes;
        }
    }
    return pcm;
}

Mix_Chunk* SdlAudioDevice::Impl::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // A clip that lives has its address to itself, so an entry there that still watches a
    // clip watches this one.
    if (auto found = clips.find(clip.get()); found != clips.end() && !found->second.source.expired())
        return found->second.chunk.get();
    std::erase_if(clips, [](const auto& entry) { return entry.second.source.expired(); });
    Converted converted;
    converted.source = clip;
    converted.pcm = Convert(clip->samples);
    if (converted.pcm.size() > std::numeric_limits<Uint32>::max()) return nullptr;
    converted.chunk.reset(Mix_QuickLoad_RAW(converted.pcm.data(), static_cast<Uint32>(converted.pcm.size())));
    if (!converted.chunk) return nullptr;
    // Moving the vector keeps its buffer, which the chunk points into.
    return clips.emplace(clip.get(), std::move(converted)).first->second.chunk.get();
}

SdlAudioDevice::SdlAudioDevice() : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) throw std::runtime_error("the mixer is already open");
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            throw std::runtime_error(std::string("cannot start audio: ") + SDL_GetError());
        impl.ownsAudioSubsystem = true;
    }
    auto fail = [&](const std::string& what) {
        std::string message = what + Mix_GetError();
        if (impl.ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(message);
    };
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kChunkSize) != 0) fail("cannot open the audio device: ");
    if (Mix_QuerySpec(&impl.frequency, &impl.format, &impl.channels) == 0) {
        Mix_CloseAudio();
        fail("the audio device did not open: ");
    }
    if ((impl.format != AUDIO_S16SYS && impl.format != AUDIO_F32SYS) || impl.frequency <= 0 || impl.channels <= 0) {
        Mix_CloseAudio();
        if (impl.ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("the audio device opened in a format we cannot write");
    }
    Mix_AllocateChannels(kVoices);
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    impl_->clips.clear();
    Mix_CloseAudio();
    if (impl_->ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    Impl& impl = *impl_;
    if (!clip || clip->samples.empty()) return -1;
    Mix_Chunk* chunk = impl.ChunkFor(clip);
    if (!chunk) return -1;
    // Pick the channel ourselves so its volume is set before the first sample is mixed.
    int channel = 0;
    while (channel < kVoices && Mix_Playing(channel) != 0) ++channel;
    if (channel == kVoices) return -1;
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) return -1;
    if (impl.paused) Mix_Pause(channel);  // a sound started in the background waits with the rest
    impl.nextSerial = impl.nextSerial == std::numeric_limits<int>::max() / kVoices - 1 ? 0 : impl.nextSerial + 1;
    int voice = impl.nextSerial * kVoices + channel;
    impl.channelVoice[channel] = voice;
    return voice;
}

void SdlAudioDevice::Stop(int voice) {
    int channel = impl_->ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    impl_->channelVoice[channel] = -1;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    int channel = impl_->ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioDevice::SetPaused(bool paused) {
    impl_->paused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

size_t SdlAudioDevice::convertedClips() const { return impl_->clips.size(); }

}  // namespace engine
