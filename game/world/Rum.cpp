/*
 * Heals the pirate at the first touch of his solid body, then has the bottle destroyed after a
 * delay.
 */
#include "game/world/Rum.h"

#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"
#include "game/pirate/Pirate.h"
#include "game/pirate/PirateStats.h"

namespace game {
namespace {

constexpr float kEmptiedAfter = 0.5f;

}  // namespace

void Rum::Describe(engine::TypeBuilder<Rum>& type) { type.Field("heal", &Rum::heal); }

void Rum::OnTriggerEnter(engine::Collider& other) {
    if (drunk || other.isTrigger()) return;
    Pirate* pirate = PirateOf(other);
    if (!pirate) return;
    // Set at once, because the bottle can still be touched until the delayed destroy.
    drunk = true;
    pirate->stats->HealInPercents(heal, true);
    tree().Destroy(object(), kEmptiedAfter);
}

}  // namespace game
