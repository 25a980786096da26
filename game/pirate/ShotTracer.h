#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Engine;
}

namespace game {

// What the player sees of a shot: a flash at the muzzle and a streak along the ray, gone
// within a tenth of a second. Drawing only: no colliders, no random draws.
class ShotTracer : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ShotTracer";

    static void Fire(engine::SceneTree& tree, engine::Vec2 from, engine::Vec2 to);

    void OnFrame() override;

private:
    float age = 0.0f;
    engine::Ref<engine::SpriteRenderer> streak;
    engine::Ref<engine::SpriteRenderer> flash;
};

}  // namespace game
