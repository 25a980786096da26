/*
 * Turns a press on a stat's button into a priced offer, and the player's answer into a purchase or
 * nothing. Upgrade works out the offer from the shown pirate's stats and leaves it in the fields;
 * ApplyUpgrade charges and saves exactly what those fields hold, so it has to come after an
 * Upgrade. The results go to the preferences under two keys for each pirate and stat, the summed
 * gain and the number bought.
 */
#include "game/meta/UpgradePirate.h"

#include <algorithm>
#include <limits>

#include "engine/data/FieldTraits.h"
#include "engine/math/Rounding.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/services/GamesService.h"
#include "game/meta/MenuManager.h"
#include "game/pirate/PirateStats.h"
#include "game/services/GPGSIds.h"
#include "game/shared/PirateStat.h"
#include "game/shared/SavedKeys.h"
#include "game/shared/SavedTotal.h"
#include "game/shared/UpgradeStep.h"

namespace game {
namespace {

struct Offer {
    const char* name;
    float base;
    float rawPrice;
};

// In single precision, from the stat's base value b and the pirate's id i.
Offer OfferFor(PirateStat stat, const PirateStats& stats, int i) {
    // Price before rounding and the fixed 2 on top: a health of 90 for id 2 gives 7 + 0.5 = 7.5.
    const auto id = static_cast<float>(i);
    switch (stat) {
        case PirateStat::Health: {
            const float b = stats.maxHealth;
            const float ratio = b / 90.0f;
            return {"health", b, ratio * ratio * 7.0f + id * id * 0.125f};
        }
        case PirateStat::Damage: {
            const float b = stats.damage;
            // The id is halved as an integer, so ids 2 and 3 both add 1.
            return {"attack", b, b * b / 40.0f + static_cast<float>(i / 2)};
        }
        case PirateStat::Protection: {
            const float b = stats.protection;
            const float ratio = b / 5.0f;
            return {"protection", b, ratio * ratio * 2.5f + 2.0f + id};
        }
        case PirateStat::SpecialDamage: {
            const float b = stats.specialDamage;
            const float half = b * 0.5f;
            return {"critical hit", b, half * half * 1.5f + id};
        }
        case PirateStat::Luck: {
            // The only price that leaves the id out.
            const float b = stats.specialRating;
            return {"% luck", b, b / 5.0f};
        }
    }
    // Reached only by a value outside the enum, which the range check in Upgrade keeps out.
    return {"", 0.0f, 0.0f};
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UpgradePirate::Describe(engine::TypeBuilder<UpgradePirate>& type) {
    type.Operation("Upgrade", &UpgradePirate::Upgrade)
        .Operation("ApplyUpgrade", &UpgradePirate::ApplyUpgrade)
        .Operation("DisableUpgrade", &UpgradePirate::DisableUpgrade);
}

void UpgradePirate::OnCreate() { menuManager = tree().FindFirst<MenuManager>(true); }

void UpgradePirate::Upgrade(int state) {
    MenuManager& menu = *menuManager;
    menu.PlayClick();
    const int id = menu.currentPirateID;
    // Checked before any field changes, so a refused press leaves the previous offer as it was.
    // The range check also makes the cast to PirateStat below valid.
    if (!menu.IsOwned(id) || !menu.pirateStats || state < 0 || state >= kStatCount) return;
    currentPararmeter = state;
    Show(menu.notification, true);
    const auto stat = static_cast<PirateStat>(state);
    const Offer offer = OfferFor(stat, *menu.pirateStats, id);
    // The gain comes from the same base value as the price.
    CaculateDeltaImprovements(offer.name, UpgradeStep(stat, offer.base), offer.rawPrice);
    if (menu.notifText)
        menu.notifText->SetText("+" + std::to_string(delta) + " " + pararmeter + " for " + std::to_string(price));
}

void UpgradePirate::CaculateDeltaImprovements(const std::string& parameterName, int deltaValue, float rawPrice) {
    pararmeter = parameterName;
    delta = deltaValue;
    // A base no pirate has must not overflow the price.
    const float rounded = engine::RoundHalfToEven(rawPrice);
    // Half the int range, which as a float is 2^30. The full maximum would round up to 2^31, which
    // no int holds, and the 2 added below needs room as well.
    constexpr float kHighest = static_cast<float>(std::numeric_limits<int>::max() / 2);
    // The 2 is added after rounding, so no upgrade costs less than 2. Halves go to the even
    // number: a raw 4.5 becomes 4 and costs 6, while 5.5 becomes 6 and costs 8.
    price = static_cast<int>(std::clamp(rounded, 0.0f, kHighest)) + 2;
}

// Reads the saved count afresh, for the pirate the menu shows now and the stat of the last offer.
int UpgradePirate::GetUpgradedGapsCount() const {
    return Subsystem<engine::PreferencesStore>().GetInt(
        SavedKeys::UpgradeCount(menuManager->currentPirateID, currentPararmeter));
}

void UpgradePirate::ApplyUpgrade() {
    MenuManager& menu = *menuManager;
    menu.PlayClick();
    // Too little cash and a stat that already has its five take the same way out, before anything
    // is charged or saved.
    if (menu.cash() < price || GetUpgradedGapsCount() >= kUpgradesPerStat) {
        menu.OpenStore();
        return;
    }
    menu.SetCash(menu.cash() - price);
    auto& prefs = Subsystem<engine::PreferencesStore>();
    // The keys take the pirate shown at this moment, while price and delta date from the offer, so
    // the shown pirate must stay the same while the window is open.
    const std::string sumKey = SavedKeys::UpgradeSum(menu.currentPirateID, currentPararmeter);
    prefs.SetInt(sumKey, AddToTotal(prefs.GetInt(sumKey), delta));
    prefs.SetInt(SavedKeys::UpgradeCount(menu.currentPirateID, currentPararmeter), GetUpgradedGapsCount() + 1);
    menu.Render();
    Show(menu.notification, false);
    Subsystem<engine::GamesService>().ReportProgress(GPGSIds::achievement_stronger, 100.0, {});
}

// Only hides the window: the offer's fields keep their values until the next Upgrade replaces
// them.
void UpgradePirate::DisableUpgrade() {
    menuManager->PlayClick();
    Show(menuManager->notification, false);
}

}  // namespace game
