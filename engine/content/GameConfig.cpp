/*
 * Reads the service ids and the store page from a JSON document into a plain struct, and looks up
 * games-service ids in it.
 */
#include "engine/content/GameConfig.h"

namespace engine {

std::string GameConfig::GamesId(std::string_view name) const {
    auto found = gamesIds.find(name);
    return found == gamesIds.end() ? std::string(name) : found->second;
}

GameConfig GameConfig::Read(const JsonDocument& document) {
    const nlohmann::json& root = document.Object(document.root());
    GameConfig config;
    // The "games" member may be absent, leaving the map empty so that GamesId hands back the names
    // it is given. The ads and store page values are required.
    if (const nlohmann::json* games = document.OptionalMember(root, "games"))
        for (const auto& [name, id] : document.Object(*games).items()) config.gamesIds[name] = document.String(id);
    const nlohmann::json& ads = document.Member(root, "ads");
    config.adApplicationId = document.String(document.Member(ads, "application"));
    config.interstitialAdUnit = document.String(document.Member(ads, "interstitial"));
    config.rewardedAdUnit = document.String(document.Member(ads, "rewarded"));
    config.storePage = document.String(document.Member(root, "storePage"));
    return config;
}

}  // namespace engine
