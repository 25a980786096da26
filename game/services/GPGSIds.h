#pragma once

#include <string>

#include "game/shared/ProcessState.h"

namespace engine {
struct GameConfig;
}

namespace game {

// The games service's ids for the game's two leaderboards and six achievements. Each reads as
// its own name until Configure gives it the configured value.
struct GPGSIds {
    static inline std::string& leaderboard_discoverers = ProcessState::Current().leaderboard_discoverers;
    static inline std::string& leaderboard_top_killers = ProcessState::Current().leaderboard_top_killers;
    static inline std::string& achievement_captain = ProcessState::Current().achievement_captain;
    static inline std::string& achievement_captain_morgan = ProcessState::Current().achievement_captain_morgan;
    static inline std::string& achievement_boatswain = ProcessState::Current().achievement_boatswain;
    static inline std::string& achievement_quartermaster = ProcessState::Current().achievement_quartermaster;
    static inline std::string& achievement_tippler = ProcessState::Current().achievement_tippler;
    static inline std::string& achievement_stronger = ProcessState::Current().achievement_stronger;

    // Once, at startup, before any scene reports.
    static void Configure(const engine::GameConfig& config);
};

}  // namespace game
