/*
 * Holds the clips a skeleton's template supplies and overrides SetClip, through which the sound
 * types are matched to those clips.
 */
#pragma once

#include "engine/core/ComponentType.h"
#include "game/pirate/CharacterAudio.h"

namespace game {

// A skeleton's sounds, one at a time.
class SkeletonAudio : public CharacterAudio {
public:
    static constexpr const char* kTypeName = "SkeletonAudio";
    static void Describe(engine::TypeBuilder<SkeletonAudio>& type);

    std::shared_ptr<const engine::AudioClip> death;
    ClipList hitSound;

    std::shared_ptr<const engine::AudioClip> SetClip(SoundType type) override;
};

}  // namespace game
