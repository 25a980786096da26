/*
 * The physics step moves the fish along x, and each trigger entry may bite, turn it, or both. Turn
 * is the one place that changes direction, so the sprite's flip follows dir from the first turn
 * on.
 */
#include "game/world/Fish.h"

#include "engine/anim/Animator.h"
#include "engine/data/FieldTraits.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/pirate/Pirate.h"

namespace game {
namespace {

constexpr const char* kBoundTag = "FishCollider";
constexpr int kBiteLeast = 3;
// Left out by Range: a bite costs 3 to 14.
constexpr int kBiteBeyond = 15;
constexpr int kTurnDrawBeyond = 5;  // a draw above 3 of [0, 5) turns: one entry in five
constexpr int kTurnDrawAbove = 3;

}  // namespace

void Fish::Describe(engine::TypeBuilder<Fish>& type) {
    type.Needs<engine::SpriteRenderer>().Field("dir", &Fish::dir);
}

void Fish::OnPhysicsStep() {
    const engine::Vec2 at = transform().position();
    const engine::Vec2 ahead = at + engine::Vec2{static_cast<float>(dir), 0.0f};
    // The point ahead is one unit away and the step is the time passed, so a 0.02 s step moves the
    // fish 0.02 units.
    transform().SetPosition(engine::Vec2::MoveTowards(at, ahead, tree().time().delta()));
}

void Fish::OnTriggerEnter(engine::Collider& other) {
    // The main random source serves both draws, the bite's before the turn's; swapping them would
    // change the results of a seeded run.
    engine::Random& random = tree().random();
    auto* animator = GetComponent<engine::Animator>();
    if (Pirate* pirate = PirateOf(other); pirate && animator) {
        animator->Play("Bite");
        pirate->TakeDamage(random.Range(kBiteLeast, kBiteBeyond));
    }
    // Drawn on every entry, before the tag is looked at.
    if (random.Range(0, kTurnDrawBeyond) > kTurnDrawAbove || other.object().CompareTag(kBoundTag)) Turn();
}

void Fish::Turn() {
    dir = -dir;
    // The sprite is mirrored only while swimming toward -x, so its picture has to face +x.
    GetComponent<engine::SpriteRenderer>()->flipX = dir == -1;
}

}  // namespace game
