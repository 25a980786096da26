#pragma once

#include "engine/core/ComponentType.h"
#include "game/enemies/Damageable.h"

namespace game {

// Knocked down, it falls with a sound and heals the pirate a little, without the rum sound.
// Expects an audio source on it or below and a hinge joint on its own object that holds it up.
class Banana : public Damageable {
public:
    static constexpr const char* kTypeName = "Banana";
    static void Describe(engine::TypeBuilder<Banana>& type);

    void Die() override;

private:
    int heal = 2;  // exclusive upper bound of the heal, in percent of the pirate's maximum
};

}  // namespace game
