#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"

namespace game {

// The world map's chart: on creation it tints the ports the player has not reached, shows the
// path on from every port whose eight levels are all won, and sails the ship to the last of
// them. The first four UI images on this object and below it (its own first, then its children
// depth first, hidden ones too) are the pictures of ports 0 to 3.
class Map : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Map";
    static constexpr int kPorts = 4;
    static constexpr int kLevelsPerPort = 8;
    static void Describe(engine::TypeBuilder<Map>& type);

    // Path i leads on from port i; hidden until shown.
    std::vector<engine::Ref<engine::SceneObject>> path;
    // Where the ship stands once port i is won: placements in the ship's own parent, whose
    // anchors and offset the ship takes.
    std::vector<engine::Ref<engine::SceneObject>> shipPoints;
    engine::Ref<engine::SceneObject> ship;
    engine::Color lockedColor{0.5f, 0.5f, 0.5f, 1.0f};

    void OnCreate() override;

private:
    void ShowPath(int port);
};

}  // namespace game
