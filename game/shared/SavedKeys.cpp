/*
 * Builds the saved-progress keys that depend on a pirate or a stat.
 */
#include "game/shared/SavedKeys.h"

namespace game::SavedKeys {

std::string Unlocked(int pirate) { return "unlocked" + std::to_string(pirate); }

std::string UpgradeSum(int pirate, int stat) { return std::to_string(pirate) + " " + std::to_string(stat); }

std::string UpgradeCount(int pirate, int stat) {
    // With no separator, the key is unambiguous only while stat is a single digit, as PirateStat's
    // 0 to 4 are.
    return "upgradesGaps" + std::to_string(pirate) + std::to_string(stat);
}

}  // namespace game::SavedKeys
