#pragma once

#include <map>
#include <string>

#include "engine/data/JsonDocument.h"

namespace engine {

// The ids of the outside services and the store page: content/config.json.
struct GameConfig {
    // Games-service ids by the game's own name for them.
    std::map<std::string, std::string, std::less<>> gamesIds;
    std::string adApplicationId;
    std::string interstitialAdUnit;
    std::string rewardedAdUnit;
    std::string storePage;

    // The configured id of a games-service name; the name itself when none is configured.
    std::string GamesId(std::string_view name) const;

    // Throws ContentError at the first value that is missing or not a string.
    static GameConfig Read(const JsonDocument& document);
};

}  // namespace engine
