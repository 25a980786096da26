#pragma once

#include "engine/core/Behaviour.h"
#include "game/shared/ProcessState.h"

namespace game {

// The run input, shared by the HUD buttons and the movement controllers. The values live for
// the whole process: a button held across a scene load keeps the pirate running.
class PirateHandle : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PirateHandle";

    // -1 left .. 1 right, 0 for none.
    static inline float& horizontal = ProcessState::Current().horizontal;
    // -1 down .. 1 up; written by the ship controller only.
    static inline float& vertical = ProcessState::Current().vertical;
};

}  // namespace game
