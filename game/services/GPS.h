#pragma once

#include <string>

#include "engine/services/GamesService.h"
#include "game/shared/ProcessState.h"

namespace engine {
class Engine;
}

namespace game {

// The game's wrapper over the games service: sign-in once, and the two reports that most
// callers make. It is static, as its callers are, so it reaches the service through the engine
// bound at startup; the engine, not the service, so a service set later is the one used.
class GPS {
public:
    // Set once the first sign-in has been started, not when it succeeds.
    static inline bool& isInitialized = ProcessState::Current().isInitialized;

    // Null unbinds; a test binds its own engine and unbinds before the engine goes.
    static void Bind(engine::Engine* engine);

    static void initialize();
    // Only once initialized: a player who never reached the main menu reports nothing.
    static void incAchice(const std::string& ID, int steps);
    // Reports whether or not anyone is signed in.
    static void incLeaderboard(int score);

private:
    // Throws std::logic_error while unbound: a report must not vanish without a trace.
    static engine::GamesService& Service();

    static inline engine::Engine*& engine_ = ProcessState::Current().gamesEngine;
};

}  // namespace game
