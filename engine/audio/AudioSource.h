#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/system/AudioClip.h"

namespace engine {

class AudioDevice;

// Plays a clip on the engine's audio device. Whether it is playing is decided by the clip's
// length and the engine's real time alone (the time scale neither slows nor holds a sound), so
// a headless run with the silent device sees the same states as a windowed one.
//
// The clip, loop and volume in use are taken at Play: changing the clip or loop while a sound
// plays affects only the next Play (the running sound keeps its clip's length). Volume changes
// reach the running sound: at once through SetVolume, by the end of the frame for a write to the
// field.
//
// A sound that is not a loop plays out when its scene gives way to another, as the click of the
// button that loaded it would be cut off at once; disabling or destroying the source otherwise
// stops it.
class AudioSource final : public Behaviour {
public:
    static constexpr const char* kTypeName = "AudioSource";
    static void Describe(TypeBuilder<AudioSource>& type);

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    // 0 is silent, 1 full; devices clamp to that range.
    float volume = 1.0f;
    bool playOnCreate = false;

    // Starts the clip from its beginning, cutting off a sound already playing. Does nothing
    // without a clip (or with an empty one), while disabled or on an inactive object.
    void Play();
    void Stop();
    bool isPlaying() const;
    // The clip of the sound in progress, which a later change of `clip` leaves alone.
    const AudioClip* playingClip() const { return isPlaying() ? playing_.get() : nullptr; }

    void SetClip(std::shared_ptr<const AudioClip> newClip) { clip = std::move(newClip); }
    void SetVolume(float newVolume);

    void OnCreate() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The device still holds a voice of ours that has not run out by the clock.
    bool HoldsVoice() const;
    // Done with the sound, whether the device still plays it or not.
    void LetGo();

    // The sound in progress, as it was at Play.
    std::shared_ptr<const AudioClip> playing_;  // keeps the clip alive while the device plays it
    bool playingLoop_ = false;
    double startTime_ = 0.0;
    AudioDevice* device_ = nullptr;  // the device the voice belongs to
    int voice_ = -1;
    float sentVolume_ = 1.0f;
};

}  // namespace engine
