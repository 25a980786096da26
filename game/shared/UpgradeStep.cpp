#include "game/shared/UpgradeStep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Rounding.h"

namespace game {
namespace {

// In single precision, as the upgrade offer computes it.
float RawStep(PirateStat stat, float base) {
    switch (stat) {
        case PirateStat::Health: return base * base / 2700.0f;
        case PirateStat::Damage: return base * base / 130.0f + 1.0f;
        case PirateStat::Protection: return base * 0.25f;
        case PirateStat::SpecialDamage: return base / 2.5f + std::sqrt(base) * 0.5f;
        case PirateStat::Luck: return 2.0f * std::sqrt(base / 3.0f);
    }
    return 0.0f;
}

}  // namespace

int UpgradeStep(PirateStat stat, float base) {
    const float step = engine::RoundHalfToEven(RawStep(stat, base));
    // A base no pirate has (negative, huge) must not give a step that is not a number or that
    // overflows its full sum.
    if (!(step >= 1.0f)) return 1;
    return static_cast<int>(std::min<double>(step, std::numeric_limits<int>::max() / kUpgradesPerStat));
}

int FullUpgradeSum(PirateStat stat, float base) { return kUpgradesPerStat * UpgradeStep(stat, base); }

}  // namespace game
