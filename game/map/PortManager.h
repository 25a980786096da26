#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// A level button in a port, beside its label, the level counted from 1: it opens the level
// whether or not the campaign has reached it (the arena harbour's way into the arenas).
class PortManager : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PortManager";
    static void Describe(engine::TypeBuilder<PortManager>& type);

    // ---- Bound to the button
    void _clickOnLevel();
};

}  // namespace game
