#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// A background layer that follows a fraction of the pirate's own movement (not the camera's)
// every physics step, at depth 0. Its presence also makes a level a platformer level.
class Parallax : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Parallax";
    static void Describe(engine::TypeBuilder<Parallax>& type);

    float speed = 0.0f;   // 1 keeps the layer's offset to the pirate, 0 leaves it put
    float speedY = 0.0f;  // 0 switches vertical following off

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    float lastPersonX = 0.0f;
    float currentPersonX = 0.0f;
    float lastPersonY = 0.0f;
    float currentPersonY = 0.0f;
    engine::Ref<engine::SceneObject> pirate;
};

}  // namespace game
