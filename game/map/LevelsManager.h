#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// A port's button on the world map, beside its label, the port's number counted from 1.
// Ports 0 and 3 always open; the others once the campaign has reached their first level.
// The map's back button goes to the main menu through it too.
class LevelsManager : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "LevelsManager";
    static constexpr int kArenaPort = 3;
    static void Describe(engine::TypeBuilder<LevelsManager>& type);

    // The port index of the last click: the label minus 1.
    int number = 0;

    // ---- Bound to the buttons
    void _clickOnLevel();
    void _close();
};

}  // namespace game
