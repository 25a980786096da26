/*
 * Contact with the pirate's solid body opens the chest, and the drawn treasure is added to the
 * coins he carries. Opening and drawing are separate steps, but OpenAndGetGetTreasure does both
 * and leaves paying to its caller. The draw uses the tree's main random source, since it decides
 * coins and not just looks.
 */
#include "game/world/Chest.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/FieldTraits.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/runtime/Engine.h"
#include "game/pirate/Pirate.h"

namespace game {
namespace {

constexpr float kLessAtMost = 0.3f;
constexpr float kMoreAtMost = 0.25f;

}  // namespace

void Chest::Describe(engine::TypeBuilder<Chest>& type) {
    type.Needs<engine::CircleCollider>()
        .Needs<engine::AudioSource>()
        .Needs<engine::ParticleEmitter>(engine::Reach::ObjectOrBelow)
        .Needs<engine::Animator>(engine::Reach::ObjectOrBelow)
        .Field("cash", &Chest::cash);
}

void Chest::OnTriggerEnter(engine::Collider& other) {
    // His trigger colliders do not open the chest, only a solid one does.
    if (other.isTrigger()) return;
    Pirate* pirate = PirateOf(other);
    if (!pirate) return;
    const int carried = pirate->cash();
    pirate->SetCash(carried + OpenAndGetGetTreasure());
}

int Chest::OpenAndGetGetTreasure() {
    GetComponentInChildren<engine::ParticleEmitter>()->Play();
    GetComponent<engine::AudioSource>()->Play();
    GetComponentInChildren<engine::Animator>()->Play("Open");
    // With its collider off the chest gets no further contact, which is what keeps it from paying
    // twice.
    GetComponent<engine::CircleCollider>()->SetEnabled(false);
    return CaculateTreasureCount();
}

int Chest::CaculateTreasureCount() {
    const float nominal = static_cast<float>(cash);
    // Both shares are cut to whole coins: cash 100 gives 70 to 124, while cash 3 loses 0.9 and
    // 0.75 to the cut and has 3 as both bounds.
    const int low = cash - static_cast<int>(nominal * kLessAtMost);
    const int high = cash + static_cast<int>(nominal * kMoreAtMost);
    return tree().random().Range(low, high);
}

}  // namespace game
