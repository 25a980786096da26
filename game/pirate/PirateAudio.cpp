/*
 * Maps each kind of sound to the pirate's clips and spreads overlapping sounds over two sources.
 * Only Play looks for a free source: the inherited PlayWithDelay goes straight to the first one,
 * so a delayed sound can cut off what plays there.
 */
#include "game/pirate/PirateAudio.h"

#include "engine/data/FieldTraits.h"

namespace game {

void PirateAudio::Describe(engine::TypeBuilder<PirateAudio>& type) {
    type.Field("drinking", &PirateAudio::drinking)
        .Field("landingSound", &PirateAudio::landingSound)
        .Field("death", &PirateAudio::death)
        .Field("hitSound", &PirateAudio::hitSound)
        .Field("missHitSound", &PirateAudio::missHitSound)
        .Field("jumpSound", &PirateAudio::jumpSound)
        .Field("openChest", &PirateAudio::openChest);
}

std::shared_ptr<const engine::AudioClip> PirateAudio::SetClip(SoundType type) {
    switch (type) {
        case SoundType::Attack: return PickFrom(hitSound);
        case SoundType::Land: return landingSound;
        case SoundType::Jump: return PickFrom(jumpSound);
        case SoundType::GetCash: return openChest;
        // With both lists empty PickFrom returns null, and the miss has no clip.
        case SoundType::MissAttack: return PickFrom(missHitSound.empty() ? hitSound : missHitSound);
        case SoundType::Heal: return drinking;
        case SoundType::Die: return death;
    }
    return nullptr;
}

void PirateAudio::Play(SoundType stype) {
    engine::AudioSource* source = audioSource.Get();
    // Moves to the second source only when the first is busy and the second exists and is idle. A
    // null first source stays null, and PlayOn then does nothing, even if the second is there.
    if (source && source->isPlaying() && audioSource2 && !audioSource2->isPlaying()) source = audioSource2.Get();
    PlayOn(source, stype);
}

}  // namespace game
