/*
 * Checks the daily reward from the menu's point of view: which day is offered, what collecting
 * pays and what is saved. The fixture registers a small "main" scene, and Visit sets the calendar
 * day, loads that scene and runs a frame, so the reward decides from the day and the preferences
 * alone. The preferences belong to the engine and outlive each load, which lets a test play
 * several days in a row. Two keys carry the state between visits: "yesterday" holds the day of the
 * month last seen and "RewardDay" the position in the five-day cycle.
 */
#include <gtest/gtest.h>

#include "GameTest.h"

#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiText.h"
#include "game/meta/DailyReward.h"
#include "game/meta/MenuManager.h"
#include "game/meta/PiratesList.h"
#include "game/services/GPS.h"

namespace game {
namespace {

// The main menu's daily reward: its window and the five days' highlights, all hidden as the
// scene has them, beside the menu's coin text. A visit is the menu loaded on a day of the month
// and its first frame run.
class DailyRewardTest : public testing::GameTest {
protected:
    // The scene is only registered here; it is built anew on each Visit, so a reference to a
    // DailyReward must not be used after the next Visit.
    DailyRewardTest() {
        GPS::Bind(&engine);
        engine.RegisterScene("main", [](engine::SceneTree& scene) {
            engine::SceneObject& menu = scene.CreateObject("Menu");
            menu.AddComponent<PiratesList>();
            menu.AddComponent<MenuManager>().coinsText = scene.CreateObject("Coins", &menu).AddComponent<engine::UiText>();
            engine::SceneObject& object = scene.CreateObject("DailyReward");
            DailyReward& reward = object.AddComponent<DailyReward>();
            reward.dailyMenuUI = &scene.CreateObject("DailyMenu", &object);
            for (int day = 1; day <= 5; ++day) {
                // The highlights go in by day, so index 0 is day 1; Offered relies on that order
                // when it adds one to the index.
                reward.glow.emplace_back(&scene.CreateObject("Glow" + std::to_string(day), reward.dailyMenuUI.Get()));
                reward.glow.back()->SetActive(false);
            }
            reward.dailyMenuUI->SetActive(false);
        });
    }

    DailyReward& Visit(int dayOfMonth) {
        // The day has to be set before the load, since the reward compares it with the saved one
        // while the scene starts.
        engine.device().dayOfMonth = dayOfMonth;
        engine.LoadSceneNow("main");
        driver.RunFrames(1);
        return *engine.FindFirst<DailyReward>();
    }
    // What the player is offered: 0 for no window, else the highlighted day, 1 to 5.
    int Offered(const DailyReward& reward) {
        if (!reward.dailyMenuUI->activeSelf()) return 0;
        std::vector<int> lit;
        for (size_t i = 0; i < reward.glow.size(); ++i)
            if (reward.glow[i]->activeSelf()) lit.push_back(static_cast<int>(i) + 1);
        // An open window must highlight exactly one day. The -1 below keeps a failed check from
        // reading an empty list, and matches no real day.
        EXPECT_EQ(lit.size(), 1u);
        return lit.empty() ? -1 : lit.front();
    }
    // Collects on that day and tells what it paid.
    int Collect(int dayOfMonth) {
        DailyReward& reward = Visit(dayOfMonth);
        EXPECT_NE(Offered(reward), 0) << "no window on day " << dayOfMonth;
        // Read after the visit and before the click, so the difference is the payment for this
        // collection alone.
        const int before = Cash();
        reward.clickCollectUI();
        EXPECT_FALSE(reward.dailyMenuUI->activeSelf());
        return Cash() - before;
    }
    int Cash() { return engine.prefs().GetInt("cash"); }

    engine::Engine engine;
    // Declared after the engine because it is constructed from a reference to it.
    engine::HeadlessDriver driver{engine};
};

// The day is saved by the visit itself, before anything is collected, and opening the window pays
// nothing.
TEST_F(DailyRewardTest, AFirstStartOffersTheFirstRewardAndMarksTheDay) {
    EXPECT_EQ(Offered(Visit(17)), 1);
    EXPECT_EQ(engine.prefs().GetInt("yesterday"), 17);
    EXPECT_EQ(Cash(), 0);
}

// The first reward is one coin, so 6 becomes 7. The text is read without running another frame, so
// the click itself has to refresh it.
TEST_F(DailyRewardTest, CollectingShowsTheCoinsInTheMenuAtOnce) {
    engine.prefs().SetInt("cash", 6);
    Visit(2).clickCollectUI();
    EXPECT_EQ(engine.FindFirst<MenuManager>()->coinsText->text, "7");
}

TEST_F(DailyRewardTest, FiveDaysInARowPayTheCycleAndTheSixthStartsItAgain) {
    engine.prefs().SetInt("cash", 4);
    std::vector<int> paid;
    // The expression wraps the count past the 31st: 28 to 31 stay as they are, 32 becomes 1 and 33
    // becomes 2. The fifth day of the run is therefore a lower number than the fourth and must
    // still count as a new day.
    for (int day = 28; day <= 33; ++day) paid.push_back(Collect((day - 1) % 31 + 1));
    EXPECT_EQ(paid, (std::vector<int>{1, 2, 3, 5, 8, 1}));
    EXPECT_EQ(Cash(), 4 + 20);
    // The sixth collection is the first of a new cycle, so the position is back at 1 rather than
    // 6. The six payments add up to the 20 coins above.
    EXPECT_EQ(engine.prefs().GetInt("RewardDay"), 1);
}

TEST_F(DailyRewardTest, SkippedDaysNeitherBreakNorResetTheCycle) {
    for (int day : {3, 4, 5}) Collect(day);  // 1, 2 and 3 coins
    DailyReward& reward = Visit(12);        // a week later
    EXPECT_EQ(Offered(reward), 4);
    reward.clickCollectUI();
    EXPECT_EQ(Cash(), 1 + 2 + 3 + 5);
}

TEST_F(DailyRewardTest, TheSameDayOpensNoSecondWindowWhetherOrNotItWasCollected) {
    for (bool collected : {true, false}) {
        SCOPED_TRACE(collected ? "collected" : "left uncollected");
        // No day of the month is 0, so the visit on the 9th counts as a new day in both passes.
        // RewardDay is not reset: the first pass leaves it at 1, and the second starts from there.
        engine.prefs().SetInt("yesterday", 0);
        DailyReward& first = Visit(9);
        if (collected) first.clickCollectUI();
        // The saved position counts rewards already collected, so the day on offer is one more: a
        // position of 1 offers day 2.
        const int cycle = engine.prefs().GetInt("RewardDay");
        EXPECT_EQ(Offered(Visit(9)), 0);
        // An uncollected reward is offered again the next day.
        EXPECT_EQ(Offered(Visit(10)), cycle + 1);
    }
}

// Only the day of the month is saved, so a 5 stored a month ago equals today's 5 and the window
// stays shut.
TEST_F(DailyRewardTest, TheSameDayOfALaterMonthOpensNothing) {
    engine.prefs().SetInt("yesterday", 5);
    EXPECT_EQ(Offered(Visit(5)), 0);
    EXPECT_EQ(engine.prefs().GetInt("yesterday"), 5);
}

// Valid positions run from 0 to 4, offering days 1 to 5. A saved -3 is read as 0 and offers day 1;
// a saved 9 is read as 4 and offers day 5.
TEST_F(DailyRewardTest, ACyclePositionPlayCannotWriteReadsAsTheNearestDay) {
    for (auto [saved, offered] : {std::pair{-3, 1}, std::pair{9, 5}}) {
        SCOPED_TRACE(saved);
        engine.prefs().SetInt("yesterday", 0);
        engine.prefs().SetInt("RewardDay", saved);
        EXPECT_EQ(Offered(Visit(1)), offered);
    }
}

}  // namespace
}  // namespace game
