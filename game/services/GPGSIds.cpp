/*
 * Fills the leaderboard and achievement ids from the game's configuration, looking each one up by
 * its own name.
 */
#include "game/services/GPGSIds.h"

#include <utility>

#include "engine/content/GameConfig.h"

namespace game {

void GPGSIds::Configure(const engine::GameConfig& config) {
    // The lookup names are literals because the strings themselves stop holding them once
    // configured. A new id needs a row here as well as its string in ProcessState.
    const std::pair<const char*, std::string*> ids[] = {
        {"leaderboard_discoverers", &leaderboard_discoverers},
        {"leaderboard_top_killers", &leaderboard_top_killers},
        {"achievement_captain", &achievement_captain},
        {"achievement_captain_morgan", &achievement_captain_morgan},
        {"achievement_boatswain", &achievement_boatswain},
        {"achievement_quartermaster", &achievement_quartermaster},
        {"achievement_tippler", &achievement_tippler},
        {"achievement_stronger", &achievement_stronger},
    };
    for (const auto& [name, id] : ids) *id = config.GamesId(name);
}

}  // namespace game
