#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/physics/Collider.h"

namespace game {

// A treasure chest that bursts open the first time the pirate's body touches it and pays a
// draw around its nominal treasure into the coins he carries. Expects on its own object its
// circle collider (switched off once open) and the opening sound's audio source; below it,
// the burst's particle emitter and an animator with the state "Open". Stays in the scene open.
class Chest : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Chest";
    static void Describe(engine::TypeBuilder<Chest>& type);

    int cash = 0;  // the nominal treasure, in coins

    // Opens the chest (burst, sound, "Open", contact off) and returns the treasure drawn.
    int OpenAndGetGetTreasure();
    // The draw alone: from cash less 30 % to cash plus 25 %, that bound excluded.
    int CaculateTreasureCount();

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
