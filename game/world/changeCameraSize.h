#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// A trigger zone that opens up (or closes in) the view while the pirate's solid body is inside:
// the first camera takes camSize on entry and gets back the size it had when he leaves.
class changeCameraSize : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "changeCameraSize";
    static void Describe(engine::TypeBuilder<changeCameraSize>& type);

    float camSize = 5.0f;  // the camera's orthographic size inside the zone
    float lastSize = 0.0f;  // the size found on entry

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;
};

}  // namespace game
