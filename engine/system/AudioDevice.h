#pragma once

#include <memory>

#include "engine/system/AudioClip.h"

namespace engine {

// Where sounds are heard. Headless runs use the silent device; whether a source is playing
// never depends on the device, only on its clip's length and the clock.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Returns a voice id for Stop, or -1 when nothing could be played. What a device makes of
    // the clip may be kept for as long as the clip lives.
    virtual int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // While the app is in the background: every voice holds where it is until resumed.
    virtual void SetPaused(bool paused) = 0;
};

class SilentAudioDevice final : public AudioDevice {
public:
    int Play(const std::shared_ptr<const AudioClip>&, float, bool) override { return -1; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetPaused(bool) override {}
};

}  // namespace engine
