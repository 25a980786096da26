#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/system/AudioClip.h"
#include "game/shared/SoundType.h"

namespace game {

using ClipList = std::vector<std::shared_ptr<const engine::AudioClip>>;

// A character's voice: callers name a kind of sound, the character's audio picks the clip.
// Up to two sources: one on the object itself, one on its first child.
class CharacterAudio : public engine::Behaviour {
public:
    void OnStart() override;

    // Only chooses; no clip (null) plays nothing.
    virtual std::shared_ptr<const engine::AudioClip> SetClip(SoundType type);
    // Cuts off whatever the first source was playing.
    virtual void Play(SoundType stype);
    // Start it on a behaviour of the caller's choice; always the first source, busy or not.
    virtual engine::Routine PlayWithDelay(SoundType stype, float dTime);

protected:
    void PlayOn(engine::AudioSource* source, SoundType stype);
    // Every variant equally likely; none from an empty list.
    std::shared_ptr<const engine::AudioClip> PickFrom(const ClipList& clips);

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> audioSource2;
};

}  // namespace game
