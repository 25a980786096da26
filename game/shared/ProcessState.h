#pragma once

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/system/SystemLanguage.h"

namespace engine {
class Device;
class Engine;
class Shader;
}  // namespace engine

namespace game {

class Pirate;

// What the game keeps for the whole process rather than per scene. The game's classes name
// these values as their own statics (ResourceHolder::pirate, PirateHandle::horizontal,
// GPS::isInitialized, GPGSIds::..., AdIds::...); they live here so that one call starts
// them all afresh.
struct ProcessState {
    // ResourceHolder: the level's pirate and the two shaders of the white flash.
    engine::Ref<Pirate> pirate;
    const engine::Shader* shaderGUItext = nullptr;
    const engine::Shader* shaderSpritesDefault = nullptr;

    // PirateHandle: the run input, kept across scene loads.
    float horizontal = 0.0f;
    float vertical = 0.0f;

    // GPS: the first sign-in has been started; the engine whose games service hears reports.
    bool isInitialized = false;
    engine::Engine* gamesEngine = nullptr;

    // GPGSIds: each reads as its own name until the configuration gives its value.
    std::string leaderboard_discoverers = "leaderboard_discoverers";
    std::string leaderboard_top_killers = "leaderboard_top_killers";
    std::string achievement_captain = "achievement_captain";
    std::string achievement_captain_morgan = "achievement_captain_morgan";
    std::string achievement_boatswain = "achievement_boatswain";
    std::string achievement_quartermaster = "achievement_quartermaster";
    std::string achievement_tippler = "achievement_tippler";
    std::string achievement_stronger = "achievement_stronger";

    // DamagedSaveNotice: a menu has told the player that the save could not be read.
    bool damagedSaveTold = false;

    // LangManager: the device it asks, and the language it read there on first use.
    const engine::Device* languageDevice = nullptr;
    std::optional<engine::SystemLanguage> currentLanguage;

    // AdIds: empty until configured.
    std::string applicationId;
    std::string interstitialUnit;
    std::string rewardedUnit;

    // StorePage: the game's page in the store, where the rating prompt sends the player.
    std::string storePage;

    static ProcessState& Current();
    // Back to how a fresh process starts: the game calls it at start, every game test before
    // it runs.
    static void Reset();
};

}  // namespace game
