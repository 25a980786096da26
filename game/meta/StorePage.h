#pragma once

#include <string>

#include "game/shared/ProcessState.h"

namespace engine {
struct GameConfig;
}

namespace game {

// The address of the game's page in the store, where the rating prompt sends the player.
// Empty until Configure gives it the configured one.
struct StorePage {
    static inline std::string& address = ProcessState::Current().storePage;

    // Once, at startup.
    static void Configure(const engine::GameConfig& config);
};

}  // namespace game
