#pragma once

#include "engine/core/ComponentType.h"
#include "game/pirate/CharacterAudio.h"

namespace game {

// The pirate's sounds; two may overlap (a landing over a strike).
class PirateAudio : public CharacterAudio {
public:
    static constexpr const char* kTypeName = "PirateAudio";
    static void Describe(engine::TypeBuilder<PirateAudio>& type);

    std::shared_ptr<const engine::AudioClip> drinking;
    std::shared_ptr<const engine::AudioClip> landingSound;
    std::shared_ptr<const engine::AudioClip> death;
    ClipList hitSound;
    ClipList missHitSound;  // may be empty: a miss then sounds like a strike
    ClipList jumpSound;
    std::shared_ptr<const engine::AudioClip> openChest;

    std::shared_ptr<const engine::AudioClip> SetClip(SoundType type) override;
    // The first free source; with both busy, the first one is cut off.
    void Play(SoundType stype) override;
};

}  // namespace game
