#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// The smooth follower of a level's camera: glides every frame toward a point ahead of the
// pirate and above him, at a depth of -10. The water zone finds the level's camera (and the
// ambient particles among its children) by this component, so a camera that follows another
// way keeps one switched off.
class CameraScript : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "CameraScript";
    static void Describe(engine::TypeBuilder<CameraScript>& type);

    float FollowSpeed = 2.0f;  // share of the way per second
    bool isPlatformer = false;  // set at scene start from the level's mode

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game
