#pragma once

#include "engine/core/ComponentType.h"
#include "game/enemies/Damageable.h"

namespace game {

// Breaks into shards and pays its prize into the coins the pirate carries in this level.
// Expects a sprite renderer (the vase) and a particle emitter (the shards) on it or below.
class Vase : public Damageable {
public:
    static constexpr const char* kTypeName = "Vase";
    static void Describe(engine::TypeBuilder<Vase>& type);

    void Die() override;

private:
    int prize = 6;
};

}  // namespace game
