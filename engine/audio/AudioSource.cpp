#include "engine/audio/AudioSource.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTree.h"
#include "engine/data/FieldTraits.h"
#include "engine/system/AudioDevice.h"

namespace engine {
namespace {

// Frame times are sums of doubles: a sound due to end at this frame's time has ended.
constexpr double kClockSlack = 1e-9;

}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnCreate", &AudioSource::playOnCreate)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    if (!clip || clip->samples.empty()) return;
    // Creation calls OnCreate before the behaviour counts as taking part, so ask the flags.
    const SceneObject& owner = object();
    if (!enabled() || owner.isTemplate() || owner.isDestroyed() || !owner.activeInHierarchy()) return;
    Stop();
    AudioDevice& device = Subsystem<AudioDevice>();
    playing_ = clip;
    playingLoop_ = loop;
    startTime_ = tree().time().realTime();
    device_ = &device;
    sentVolume_ = volume;
    voice_ = device.Play(playing_, volume, loop);
}

void AudioSource::Stop() {
    if (HoldsVoice()) device_->Stop(voice_);
    LetGo();
}

void AudioSource::LetGo() {
    playing_.reset();
    device_ = nullptr;
    voice_ = -1;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (playingLoop_) return true;
    return tree().time().realTime() - startTime_ + kClockSlack < playing_->length();
}

bool AudioSource::HoldsVoice() const {
    // A voice of a device that is no longer in use is left alone: that device may be gone.
    return voice_ >= 0 && device_ == &Subsystem<AudioDevice>() && isPlaying();
}

void AudioSource::SetVolume(float newVolume) {
    volume = newVolume;
    if (HoldsVoice() && volume != sentVolume_) {
        device_->SetVolume(voice_, volume);
        sentVolume_ = volume;
    }
}

void AudioSource::OnCreate() {
    if (playOnCreate) Play();
}

void AudioSource::OnLateFrame() {
    if (playing_ && !isPlaying()) {
        // Ran out: the device is done with the voice, and the clip need not be kept.
        LetGo();
        return;
    }
    SetVolume(volume);  // picks up writes to the field (data, animation)
}

void AudioSource::OnDisable() {
    // A voice left to the device is safe there: it halts what still sounds of a clip that has gone.
    if (tree().replacingScene() && !playingLoop_)
        LetGo();
    else
        Stop();
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
