/*
 * Offers the daily coin reward and pays it out when collected. OnStart compares today's day of the
 * month with the saved one, opens the window and loads the place in the cycle; clickCollectUI
 * relies on that place, pays, and saves the next one.
 */
#include "game/meta/DailyReward.h"

#include <algorithm>

#include "engine/data/FieldTraits.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "game/meta/MenuManager.h"
#include "game/shared/SavedCoins.h"
#include "game/shared/SavedKeys.h"

namespace game {

void DailyReward::Describe(engine::TypeBuilder<DailyReward>& type) {
    type.Field("dailyMenuUI", &DailyReward::dailyMenuUI)
        .Field("glow", &DailyReward::glow)
        .Operation("clickCollectUI", &DailyReward::clickCollectUI);
}

void DailyReward::OnStart() {
    auto& prefs = Subsystem<engine::PreferencesStore>();
    const int today = Subsystem<engine::Device>().dayOfMonth;
    // On a day already used, the window stays closed and currentDay is not loaded from the store.
    if (prefs.GetInt(SavedKeys::kYesterday) == today) return;
    if (dailyMenuUI) dailyMenuUI->SetActive(true);
    prefs.SetInt(SavedKeys::kYesterday, today);
    // Read within the cycle, as play writes it.
    currentDay = std::clamp(prefs.GetInt(SavedKeys::kRewardDay), 0, static_cast<int>(kRewards.size()) - 1);
    // The saved place has been clamped to 0 to 4, so a stored 7 offers the last reward. The
    // highlight list may be shorter than the cycle; the reward is then offered without one.
    if (currentDay < static_cast<int>(glow.size()) && glow[currentDay]) glow[currentDay]->SetActive(true);
}

void DailyReward::clickCollectUI() {
    // Paid from the current place before it advances: place 4 pays 8 coins, then (4 + 1) % 5 wraps
    // to 0.
    AddCoins(kRewards[currentDay]);
    if (auto* menu = tree().FindFirst<MenuManager>()) menu->RenderCoins();
    if (dailyMenuUI) dailyMenuUI->SetActive(false);
    currentDay = (currentDay + 1) % static_cast<int>(kRewards.size());
    Subsystem<engine::PreferencesStore>().SetInt(SavedKeys::kRewardDay, currentDay);
}

void DailyReward::AddCoins(int delta) { AddSavedCoins(Subsystem<engine::PreferencesStore>(), delta); }

}  // namespace game
