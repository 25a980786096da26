/*
 * Configure writes through references into ProcessState, so ProcessState::Reset empties these ids
 * again.
 */
#include "game/services/AdIds.h"

#include "engine/content/GameConfig.h"

namespace game {

void AdIds::Configure(const engine::GameConfig& config) {
    applicationId = config.adApplicationId;
    interstitialUnit = config.interstitialAdUnit;
    rewardedUnit = config.rewardedAdUnit;
}

}  // namespace game
