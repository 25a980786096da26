#pragma once

#include <string>

namespace engine {
struct GameConfig;
}

namespace game {

// The games service's ids for the game's two leaderboards and six achievements. Each reads as
// its own name until Configure gives it the configured value.
struct GPGSIds {
    static inline std::string leaderboard_discoverers = "leaderboard_discoverers";
    static inline std::string leaderboard_top_killers = "leaderboard_top_killers";
    static inline std::string achievement_captain = "achievement_captain";
    static inline std::string achievement_captain_morgan = "achievement_captain_morgan";
    static inline std::string achievement_boatswain = "achievement_boatswain";
    static inline std::string achievement_quartermaster = "achievement_quartermaster";
    static inline std::string achievement_tippler = "achievement_tippler";
    static inline std::string achievement_stronger = "achievement_stronger";

    // Once, at startup, before any scene reports.
    static void Configure(const engine::GameConfig& config);
};

}  // namespace game
