#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {

// The rock trap's trigger: the pirate walking in gives it a small nudge to the right and sets
// its rock rolling, left and down.
class moveableSkeleton : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "moveableSkeleton";
    static void Describe(engine::TypeBuilder<moveableSkeleton>& type);

    engine::Ref<engine::SceneObject> rock;  // carries a body

    void OnTriggerEnter(engine::Collider& other) override;

private:
    // Set once the rock has been released: a trap springs once.
    bool isReady = false;
};

}  // namespace game
