#include "game/enemies/Banana.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/HingeJoint.h"
#include "game/level/ResourceHolder.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateStats.h"

namespace game {
namespace {

constexpr float kRemoveAfter = 2.0f;  // time to fall out of sight

}  // namespace

void Banana::Describe(engine::TypeBuilder<Banana>& type) {
    Damageable::Describe(type);
    type.Field("heal", &Banana::heal);
}

void Banana::Die() {
    GetComponentInChildren<engine::AudioSource>()->Play();
    const int hp = engine().random().Range(heal / 3 + 1, heal);
    ResourceHolder::pirate->stats->HealInPercents(hp, false);
    GetComponent<engine::HingeJoint>()->SetEnabled(false);
    engine().Destroy(object(), kRemoveAfter);
}

}  // namespace game
