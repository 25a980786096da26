#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiText.h"

namespace game {

class Skeleton;

// What makes a level an arena: keeps one skeleton in play, each replacement stronger with the
// wave, drops rum from the first replacement on, and is worth a coin a wave when the pirate dies.
class Spawner : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Spawner";
    static void Describe(engine::TypeBuilder<Spawner>& type);

    engine::Ref<engine::UiText> cash;  // shows the waves when the arena ends
    // Skeleton templates: the first opens the arena, replacements come from the whole list.
    std::vector<engine::Ref<engine::SceneObject>> skeletons;
    engine::Ref<engine::SceneObject> rumPoint;  // bottles are dropped as its children
    engine::Ref<engine::SceneObject> rum;       // a bottle template

    // Ends the run: shows the waves and gives their number, the coins the run pays.
    int End();

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    engine::Routine Spawn();
    engine::Routine SpawnRum();
    Skeleton& Place(const engine::SceneObject& skeletonTemplate);
    size_t RestingBottles() const;
    void DropRum();

    engine::Ref<Skeleton> skeleton;
    bool isSpawning = false;
    int currentLevel = 0;  // waves begun: the opening skeleton is wave 0
    float timeTilRumSpawn = 1.0f;  // shared by every rum chain
};

}  // namespace game
