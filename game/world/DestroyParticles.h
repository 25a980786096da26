#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Routine.h"

namespace game {

// A one-off effect that removes its own object two seconds after it was made.
class DestroyParticles : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DestroyParticles";

    void OnCreate() override;

private:
    engine::Routine RemoveLater();
};

}  // namespace game
