#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRegistration.h"
#include "engine/content/GameConfig.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/GameComponents.h"
#include "game/meta/LangManager.h"
#include "game/meta/MenuManager.h"
#include "game/meta/PiratesList.h"
#include "game/meta/UpgradePirate.h"
#include "game/pirate/PirateStats.h"
#include "game/services/AdIds.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPS.h"
#include "game/shared/PirateStat.h"
#include "game/shared/SavedKeys.h"
#include "game/shared/UpgradeStep.h"

namespace game {
namespace {

// The shipped main menu, built as the game builds it, on a device of the given language.
class ShippedMenu : public testing::ShippedGame {
protected:
    void Open(const std::string& language = "en") {
        engine.device().language = language;
        engine.LoadSceneNow("main");
        driver.RunFrames(1);
    }
    MenuManager& menu() { return *engine.FindFirst<MenuManager>(); }

};

TEST_F(ShippedMenu, NinePiratesEachDearerAndNoWeakerThanTheOneBefore) {
    Open();
    const PiratesList& roster = *engine.FindFirst<PiratesList>();
    ASSERT_EQ(roster.pirates.size(), 9u);
    ASSERT_EQ(roster.price.size(), 9u);
    EXPECT_EQ(roster.price[0], 0);
    float PirateStats::*const stats[] = {&PirateStats::maxHealth, &PirateStats::damage, &PirateStats::protection,
                                        &PirateStats::specialDamage, &PirateStats::specialRating};
    for (size_t id = 1; id < roster.pirates.size(); ++id) {
        SCOPED_TRACE("pirate " + std::to_string(id));
        EXPECT_GT(roster.price[id], roster.price[id - 1]);
        const auto& before = *roster.pirates[id - 1]->GetComponent<PirateStats>();
        const auto& now = *roster.pirates[id]->GetComponent<PirateStats>();
        for (auto stat : stats) EXPECT_GE(now.*stat, before.*stat);
    }
    // A new player's first reward and one video buy the second pirate.
    EXPECT_EQ(roster.price[1], 4);
}

// Every text of the menu and of its windows, with the longest things they show (every pirate,
// every offer, a large purse), inside its box and on the lines it was written with, from a
// small landscape phone to an upright one and a narrow window.
class ShippedMenuTexts : public ShippedMenu, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedMenuTexts, FitTheirBoxesOnEveryScreen) {
    for (int id = 0; id < 9; ++id) engine.prefs().SetInt(SavedKeys::Unlocked(id), id % 2);
    Open(GetParam());
    // The windows that open over the menu, open all at once.
    for (const char* window : {"UpgradeWindow", "RateWindow", "StoreMenu", "DailyMenu", "LoadingMenu"})
        Object(window).SetActive(true);
    // Paragraphs may take more lines than they were written with; labels may not.
    const std::vector<std::string> paragraphs = {"RateText", "StoreOffer", "DailyNote"};
    const engine::SizeI screens[] = {{960, 640}, {480, 320}, {800, 480}, {1024, 768}, {1280, 720}, {2400, 1080},
                                     {720, 1280}, {1080, 2400}, {500, 700}};
    std::set<std::pair<const engine::UiText*, std::string>> checked;
    auto check = [&](const std::string& moment) {
        for (engine::UiText* label : engine.FindAll<engine::UiText>()) {
            if (label->text.empty() || !checked.insert({label, label->text}).second) continue;
            for (engine::SizeI screen : screens) {
                SCOPED_TRACE(moment + ": " + label->object().name() + " \"" + label->text + "\" at " +
                             std::to_string(screen.w) + "x" + std::to_string(screen.h));
                const engine::RectF box = engine::UiRectOf(label->object(), screen);
                const int pixels =
                    static_cast<int>(std::lround(static_cast<float>(label->fontSize) * engine::UiScaleOf(label->object(), screen)));
                const engine::TextLayout* glyphs = label->LaidOut(pixels, static_cast<int>(box.w));
                ASSERT_NE(glyphs, nullptr);
                EXPECT_LE(static_cast<float>(glyphs->size.w), box.w);
                EXPECT_LE(static_cast<float>(glyphs->size.h), box.h);
                const int wrapped = glyphs->size.h;
                const bool paragraph =
                    std::find(paragraphs.begin(), paragraphs.end(), label->object().name()) != paragraphs.end();
                if (!paragraph) {
                    EXPECT_EQ(wrapped, label->LaidOut(pixels, 0)->size.h) << "a line broke";
                }
                const engine::RectF whole = engine::UiRectOf(label->object(), screen);
                EXPECT_GE(whole.x, 0.0f);
                EXPECT_LE(whole.x + whole.w, static_cast<float>(screen.w) + 0.5f);
            }
        }
    };
    menu().SetCash(999999);
    for (int id = 0; id < 9; ++id) {
        menu().currentPirateID = id;
        // Fully upgraded, the numbers at their longest.
        const auto& base = *engine.FindFirst<PiratesList>()->pirates[id]->GetComponent<PirateStats>();
        const float bases[] = {base.maxHealth, base.damage, base.protection, base.specialDamage, base.specialRating};
        for (int stat = 0; stat < kStatCount; ++stat)
            engine.prefs().SetInt(SavedKeys::UpgradeSum(id, stat), FullUpgradeSum(static_cast<PirateStat>(stat), bases[stat]));
        menu().Render();
        engine.prefs().SetInt(SavedKeys::Unlocked(id), 1);
        for (int stat = 0; stat < kStatCount; ++stat) {
            engine.FindFirst<UpgradePirate>()->Upgrade(stat);
            check("pirate " + std::to_string(id) + ", offer " + std::to_string(stat));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedMenuTexts, ::testing::Values("en", "ru", "pt"));

}  // namespace
}  // namespace game
