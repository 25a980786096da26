#pragma once

#include <string>

#include "game/shared/ProcessState.h"

namespace engine {
struct GameConfig;
}

namespace game {

// The advertising ids: the application's, and the ad units of the interstitial and of the
// rewarded video. Empty until Configure gives them the configured values.
struct AdIds {
    static inline std::string& applicationId = ProcessState::Current().applicationId;
    static inline std::string& interstitialUnit = ProcessState::Current().interstitialUnit;
    static inline std::string& rewardedUnit = ProcessState::Current().rewardedUnit;

    // Once, at startup, before any scene asks for an ad.
    static void Configure(const engine::GameConfig& config);
};

}  // namespace game
