#include "game/enemies/Vase.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pirate/Pirate.h"

namespace game {
namespace {

constexpr float kRemoveAfter = 2.0f;  // the shards' time to fly

}  // namespace

void Vase::Describe(engine::TypeBuilder<Vase>& type) {
    Damageable::Describe(type);
    type.Field("prize", &Vase::prize);
}

void Vase::Die() {
    GetComponentInChildren<engine::SpriteRenderer>()->SetEnabled(false);
    GetComponentInChildren<engine::ParticleEmitter>()->Play();
    Pirate* pirate = engine().FindFirst<Pirate>();
    pirate->SetCash(pirate->cash() + prize);
    engine().Destroy(object(), kRemoveAfter);
}

}  // namespace game
