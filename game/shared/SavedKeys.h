#pragma once

#include <string>

namespace game::SavedKeys {

// Every key of saved progress. Values are 32-bit integers; an absent key reads 0.
inline constexpr const char* kCash = "cash";
inline constexpr const char* kCountUnlockedLevels = "countUnlockedLevels";
inline constexpr const char* kCurrentPirate = "CurrentPirate";
inline constexpr const char* kSkeletonsKilled = "skeletonsKilled";
inline constexpr const char* kShowed1 = "Showed1";
inline constexpr const char* kIsRated = "isRated";
inline constexpr const char* kSound = "sound";
inline constexpr const char* kYesterday = "yesterday";
inline constexpr const char* kRewardDay = "RewardDay";

// "unlocked3": 1 once pirate 3 is owned.
std::string Unlocked(int pirate);
// "3 0": the sum of the upgrade steps bought for stat 0 of pirate 3 (one blank between).
std::string UpgradeSum(int pirate, int stat);
// "upgradesGaps30": how many upgrades were bought for stat 0 of pirate 3 (no separators).
// Both forms are saved data already: they must stay formed exactly so.
std::string UpgradeCount(int pirate, int stat);

}  // namespace game::SavedKeys
