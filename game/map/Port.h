#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// A port scene's record of how far the campaign has come, read once as the scene is made, so
// that its gates know which levels are open.
class Port : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Port";

    // The saved highest unlocked level.
    int countUnlockedLevels = 0;

    void OnCreate() override;
};

}  // namespace game
