/*
 * Chooses the clip for a skeleton's sound: a blow draws from the hitSound list, while death has
 * one fixed clip.
 */
#include "game/pirate/SkeletonAudio.h"

#include "engine/data/FieldTraits.h"

namespace game {

void SkeletonAudio::Describe(engine::TypeBuilder<SkeletonAudio>& type) {
    type.Field("death", &SkeletonAudio::death).Field("hitSound", &SkeletonAudio::hitSound);
}

std::shared_ptr<const engine::AudioClip> SkeletonAudio::SetClip(SoundType type) {
    switch (type) {
        case SoundType::Attack: return PickFrom(hitSound);
        case SoundType::Die: return death;
        // A skeleton has no clip for the other sound types, so they give null.
        default: return nullptr;
    }
}

}  // namespace game
