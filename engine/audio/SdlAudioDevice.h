#pragma once

#include <memory>

#include "engine/system/AudioDevice.h"

namespace engine {

// The sound card, through the SDL mixer. One at a time; main thread only.
//
// Each clip is converted to the card's format once, on its first Play, and kept while the clip
// lives: a reload replaces every clip, and the conversions of the ones gone are let go (halting
// them where they still sound) when the next clip is converted.
class SdlAudioDevice final : public AudioDevice {
public:
    // Sounds that can play at once; a Play beyond that returns -1.
    static constexpr int kVoices = 32;

    // Opens the default output. Throws std::runtime_error when there is none (the caller can
    // fall back to the silent device).
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    // Unknown, finished and superseded voices are ignored.
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(bool paused) override;
    // The clips it holds in the card's format.
    size_t convertedClips() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
