#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec2.h"

namespace game {

// Keeps the level's camera on the pirate: eases towards him every frame, a little above his
// feet, with the view's centre kept between two heights the scene sets.
class FollowCamera : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "FollowCamera";
    static void Describe(engine::TypeBuilder<FollowCamera>& type);

    engine::Vec2 offset{0.0f, 1.5f};
    float smoothing = 6.0f;   // per second; higher follows tighter
    float lowestY = -1000.0f;  // the view's centre never drops below this
    float highestY = 1000.0f;  // nor rises above this

    void OnStart() override;
    void OnLateFrame() override;

private:
    engine::Vec2 Target() const;
    engine::Ref<engine::SceneObject> pirate_;
};

}  // namespace game
