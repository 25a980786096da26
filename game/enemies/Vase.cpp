/*
 * Swaps the vase for its shards and pays the prize when the base class reports it broken. Only the
 * sprite is switched off at once; the object stays for kRemoveAfter, because the emitter that
 * throws the shards belongs to it.
 */
#include "game/enemies/Vase.h"

#include "engine/data/FieldTraits.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/pirate/Pirate.h"

namespace game {
namespace {

constexpr float kRemoveAfter = 2.0f;  // the shards' time to fly

}  // namespace

void Vase::Describe(engine::TypeBuilder<Vase>& type) {
    DescribeDamageable(type);
    type.Field("prize", &Vase::prize);
}

void Vase::Die() {
    GetComponentInChildren<engine::SpriteRenderer>()->SetEnabled(false);
    GetComponentInChildren<engine::ParticleEmitter>()->Play();
    Pirate* pirate = tree().FindFirst<Pirate>();
    pirate->SetCash(pirate->cash() + prize);
    tree().Destroy(object(), kRemoveAfter);
}

}  // namespace game
