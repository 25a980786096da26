/*
 * Turns the breaking blow into a small heal. The base class calls Die() once, and the object
 * outlives it by kRemoveAfter so that the fall can be seen.
 */
#include "game/enemies/Banana.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/FieldTraits.h"
#include "engine/physics/HingeJoint.h"
#include "engine/runtime/Engine.h"
#include "game/level/ResourceHolder.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateStats.h"

namespace game {
namespace {

constexpr float kRemoveAfter = 2.0f;  // time to fall out of sight

}  // namespace

void Banana::Describe(engine::TypeBuilder<Banana>& type) {
    DescribeDamageable(type);
    type.Field("heal", &Banana::heal);
}

void Banana::Die() {
    GetComponentInChildren<engine::AudioSource>()->Play();
    // The upper end is excluded: the default heal of 2 gives 1 percent, a heal of 10 gives 4 to 9.
    const int hp = tree().random().Range(heal / 3 + 1, heal);
    ResourceHolder::pirate->stats->HealInPercents(hp, false);
    GetComponent<engine::HingeJoint>()->SetEnabled(false);
    tree().Destroy(object(), kRemoveAfter);
}

}  // namespace game
