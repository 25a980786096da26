#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/physics/Collider.h"

namespace game {

// A bottle of rum: the pirate's body touching it heals him a share of his maximum health, with
// the drinking sound, and the bottle goes half a second later. It heals once: touching it again
// in that half second does nothing more.
class Rum : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Rum";
    static void Describe(engine::TypeBuilder<Rum>& type);

    int heal = 20;  // percent of the pirate's maximum health

    bool IsDrunk() const { return drunk; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool drunk = false;
};

}  // namespace game
