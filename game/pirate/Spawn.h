#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelController.h"

namespace game {

// Where a level's or port's pirate stands: makes the selected pirate there on creation.
class Spawn : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Spawn";
    // The pirate reads the level's mode while he is made, so the level controller goes first.
    static constexpr int kCreationOrder = LevelController::kCreationOrder + 50;
    static void Describe(engine::TypeBuilder<Spawn>& type);

    // The pirate templates by id, in roster order.
    std::vector<engine::Ref<engine::SceneObject>> pirates;

    void OnCreate() override;
};

}  // namespace game
