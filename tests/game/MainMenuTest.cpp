/*
 * Calls the main menu's button handlers directly and checks what they leave in the preferences, on
 * the screen, in the service reports and in the active scene. Saved state is mostly set before
 * Open, since the menu's start reads it. Clicked stops the sound it reports, so a test calls it
 * once beforehand to discard an earlier click. A requested scene becomes active only with the next
 * frame, which SceneAfterAFrame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainMenuScene.h"
#include "game/meta/StorePage.h"
#include "game/services/GPGSIds.h"

namespace game::testing {
namespace {

using MainMenuTest = MainMenuScene;

// Nothing is saved beforehand, so the values checked are those the opening itself writes. The
// description shows pirate 0's base stats from the template unchanged.
TEST_F(MainMenuTest, AFirstStartShowsTheFirstPirateOwnedWithNoCoins) {
    MenuManager& shown = Open();
    EXPECT_EQ(prefs().GetInt("unlocked0"), 1);
    EXPECT_TRUE(prefs().HasKey("cash"));
    EXPECT_EQ(prefs().GetInt("cash"), 0);
    EXPECT_EQ(prefs().GetInt("CurrentPirate"), 0);
    EXPECT_EQ(shown.currentPirateID, 0);
    EXPECT_EQ(Text(shown.coinsText), "0");
    EXPECT_EQ(Text(shown.pirateName), "Pirate 0");
    EXPECT_EQ(Text(shown.description), "Health: 100\nDamage: 10\nProtection: 2\nCritical hit: 20\nLuck: 5%");
    EXPECT_EQ(shown.currentImage->sprite->name, "pirate0/idle0");
    EXPECT_TRUE(shown.currentImage->preserveAspect);
    EXPECT_FALSE(BuyButtonShows());
    // The services are started first: the advertising service, then the games service's sign-in.
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[0], "ad init");
    // The two spaces stand around an empty id.
    EXPECT_EQ(reports[1], "signin  0");
    EXPECT_TRUE(GPS::isInitialized);
}

// Pirates 1 and 2 stay locked, so the choice goes by the highest owned id and not by how many are
// owned. Pirate 4 costs 4 * 10 = 40, and its price shows although 25 coins don't cover it.
TEST_F(MainMenuTest, OpensOnTheHighestOwnedPirateAndShowsThePriceOfOneNotOwned) {
    prefs().SetInt("unlocked3", 1);
    prefs().SetInt("cash", 25);
    MenuManager& shown = Open();
    EXPECT_EQ(shown.currentPirateID, 3);
    EXPECT_EQ(Text(shown.coinsText), "25");
    EXPECT_FALSE(BuyButtonShows());
    shown.changePage(true);
    EXPECT_EQ(shown.currentPirateID, 4);
    EXPECT_TRUE(BuyButtonShows());
    EXPECT_EQ(Text(shown.priceText->GetComponent<engine::UiText>()), "40");
    EXPECT_EQ(Text(shown.pirateName), "Pirate 4");
}

TEST_F(MainMenuTest, PagingStopsAtBothEndsRenderingTheSamePirateWithoutAClick) {
    MenuManager& shown = Open();
    Clicked();
    struct Step {
        bool isNext;
        int id;
        bool clicks;
    };
    // Back at the first, on to the last, past it.
    std::vector<Step> steps{{false, 0, false}};
    // Eight clicking steps lead from 1 to 8, one more stays at 8 in silence, and the step back to
    // 7 shows that paging still works after hitting the end.
    for (int id = 1; id <= 8; ++id) steps.push_back({true, id, true});
    steps.push_back({true, 8, false});
    steps.push_back({false, 7, true});
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.id));
        // A value no pirate has, so the check below proves that this very call saved the id, even
        // where the page did not change.
        prefs().SetInt("CurrentPirate", -1);
        shown.changePage(step.isNext);
        EXPECT_EQ(shown.currentPirateID, step.id);
        EXPECT_EQ(Clicked(), step.clicks);
        // Every render saves the pirate shown, owned or not.
        EXPECT_EQ(prefs().GetInt("CurrentPirate"), step.id);
        EXPECT_EQ(Text(shown.pirateName), "Pirate " + std::to_string(step.id));
    }
}

// Pirate 3 costs 30. With 30 coins the purchase leaves 0 and brings up the rating window; with 29
// nothing is taken and the store opens instead.
TEST_F(MainMenuTest, CoinsExactlyThePriceBuyAndOneShortOpenTheStore) {
    for (int cash : {30, 29}) {
        SCOPED_TRACE(cash);
        // The first round leaves pirate 3 owned. Without this the second would open on him, and
        // three pages on would be pirate 6.
        prefs().SetInt("unlocked3", 0);
        prefs().SetInt("cash", 0);
        MenuManager& shown = Open();
        // Coins paid while the menu is open (a reward, a video) count at once.
        prefs().SetInt("cash", cash);
        for (int page = 0; page < 3; ++page) shown.changePage(true);
        // Drops the reports made while opening, so the comparison below sees those of the purchase
        // alone.
        reports.clear();
        Clicked();
        shown.BuyPirate();
        EXPECT_TRUE(Clicked());
        const bool bought = cash == 30;
        EXPECT_EQ(prefs().GetInt("unlocked3"), bought ? 1 : 0);
        EXPECT_EQ(prefs().GetInt("cash"), bought ? 0 : 29);
        EXPECT_EQ(Text(shown.coinsText), bought ? "0" : "29");
        EXPECT_EQ(BuyButtonShows(), !bought);
        EXPECT_EQ(StoreShows(), !bought);
        EXPECT_EQ(shown.rateNotification->activeSelf(), bought);
        EXPECT_EQ(shown.currentPirateID, 3);
        EXPECT_EQ(prefs().GetInt("CurrentPirate"), 3);
        EXPECT_EQ(reports, bought ? std::vector<std::string>{"increment " + GPGSIds::achievement_captain + " 1"}
                                  : std::vector<std::string>{});
    }
}

// Pirates 1, 2 and 3 cost 10 + 20 + 30 = 60 together, so 1000 coins cover every purchase and only
// the saved rating decides about the prompt.
TEST_F(MainMenuTest, TheRatingPromptFollowsEveryPurchaseUntilAccepted) {
    StorePage::address = "https://example.org/store";
    prefs().SetInt("cash", 1000);
    MenuManager& shown = Open();
    // Pages on to the next pirate, buys him and tells whether the rating window is up. The window
    // must be closed between calls, or an old one would count as new.
    auto buyNext = [&] {
        shown.changePage(true);
        shown.BuyPirate();
        return shown.rateNotification->activeSelf();
    };
    EXPECT_TRUE(buyNext());
    shown._closeNotif();
    EXPECT_FALSE(shown.rateNotification->activeSelf());
    EXPECT_EQ(prefs().GetInt("isRated"), 0);
    EXPECT_TRUE(buyNext());
    Clicked();
    shown._YesRate();
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(shown.rateNotification->activeSelf());
    EXPECT_EQ(prefs().GetInt("isRated"), 1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store"});
    EXPECT_FALSE(buyNext());
    // Shows that the third purchase went through, so the missing prompt comes from the rating and
    // not from a failed buy.
    EXPECT_EQ(prefs().GetInt("unlocked3"), 1);
}

// Paging reaches pirate 3, who isn't owned: the first play only turns back to 2 and stays in the
// menu. The second, with 2 shown, goes on to the levels.
TEST_F(MainMenuTest, PlayGoesOnWithAnOwnedPirateAndBackToTheHighestOwnedOtherwise) {
    prefs().SetInt("unlocked2", 1);
    MenuManager& shown = Open();
    shown.changePage(true);
    shown._play();
    EXPECT_EQ(shown.currentPirateID, 2);
    EXPECT_EQ(prefs().GetInt("CurrentPirate"), 2);
    EXPECT_EQ(Text(shown.pirateName), "Pirate 2");
    EXPECT_EQ(SceneAfterAFrame(), "main");
    // Changes the saved id behind the menu's back. Play saves the pirate shown, so 7 is
    // overwritten with 2.
    prefs().SetInt("CurrentPirate", 7);
    Clicked();
    shown._play();
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(prefs().GetInt("CurrentPirate"), 2);
    EXPECT_EQ(SceneAfterAFrame(), "levels");
}

// Only the current pirate is saved; the ownership key stays 0, so the demo gives nothing away.
TEST_F(MainMenuTest, TheDemoPlaysPirateFiveOwnedOrNot) {
    MenuManager& shown = Open();
    shown.PlayDemo();
    EXPECT_EQ(prefs().GetInt("unlocked5"), 0);
    EXPECT_EQ(prefs().GetInt("CurrentPirate"), 5);
    EXPECT_EQ(SceneAfterAFrame(), "map6");
}

TEST_F(MainMenuTest, TheGamesServiceScreensSignInFirstWhenNobodyIs) {
    MenuManager& shown = Open();
    // Opening the menu has already set the flag, so it is cleared to make the next screen request
    // start the sign-in again.
    GPS::isInitialized = false;
    reports.clear();
    shown._showLeaderboard();
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(reports, (std::vector<std::string>{"signin  0", "show_leaderboards  0"}));
    EXPECT_TRUE(GPS::isInitialized);  // at once, not when the sign-in succeeds
    // Gives the sign-in time to finish. The second screen then reports only itself, with no
    // further sign-in.
    driver.RunSeconds(3.0);
    ASSERT_TRUE(engine.games().IsSignedIn());
    reports.clear();
    shown._showAchivements();
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(reports, std::vector<std::string>{"show_achievements  0"});
}

TEST_F(MainMenuTest, AWebsiteButtonOpensItsAddressAndAWindowButtonHidesItsWindow) {
    MenuManager& shown = Open();
    shown.openWebsite("https://example.org/crew");
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/crew"});
    // The window starts hidden, so it is shown first to make the hiding visible.
    shown.rateNotification->SetActive(true);
    shown.hideMenuUI(shown.rateNotification);
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(shown.rateNotification->activeSelf());
}

// Among the draws tried, only 1 brings a decoration up, and each answers to its own draw: 0 and 1
// give water without steam, 1 and 2 the reverse.
TEST_F(MainMenuTest, TheDecorationsTurnUpAfterTheirWaitWhenTheirDrawsComeUp) {
    struct Case {
        int steamDraw, waterDraw;
        bool steam, water;
    };
    for (const Case& c : {Case{1, 1, true, true}, Case{0, 1, false, true}, Case{1, 2, true, false}, Case{4, 6, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.steamDraw << " " << c.waterDraw);
        // The order matters: the steam draw is taken first, then the water draw. Both are queued
        // before the menu opens so that they are ready when it asks.
        engine.cosmeticRandom().Queue(c.steamDraw);
        engine.cosmeticRandom().Queue(c.waterDraw);
        MenuManager& shown = Open();
        // The checks bracket each wait. Water is still off after 3.4 seconds and settled by 3.6;
        // steam is still off after 3.4 + 0.2 + 2.3 = 5.9 and settled by 6.1.
        driver.RunSeconds(3.4);
        EXPECT_FALSE(shown.Water->activeSelf());
        driver.RunSeconds(0.2);
        EXPECT_EQ(shown.Water->activeSelf(), c.water);
        driver.RunSeconds(2.3);
        EXPECT_FALSE(shown.Steam->activeSelf());
        driver.RunSeconds(0.2);
        EXPECT_EQ(shown.Steam->activeSelf(), c.steam);
    }
}

}  // namespace
}  // namespace game::testing
