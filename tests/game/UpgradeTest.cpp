/*
 * These tests buy pirate upgrades through the menu and check the offer, the coins, the saved
 * values and the text on screen. Upgrade takes a stat number from 0 to 4 and opens a window with
 * the gain and price; ApplyUpgrade then charges for it, or opens the store when coins are short or
 * the stat is full, and DisableUpgrade declines. Purchases are saved per pirate and stat: "2 1"
 * holds the total gain of pirate 2 in stat 1, and "upgradesGaps21" the number of upgrades bought.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MainMenuScene.h"
#include "game/services/GPGSIds.h"

namespace game::testing {
namespace {

class UpgradeTest : public MainMenuScene {
protected:
    // Opens the menu on the pirate, owned, with the coins.
    MenuManager& OpenOn(int id, int cash) {
        // Both values are saved before Open, so the menu is built with them already in place.
        prefs().SetInt("unlocked" + std::to_string(id), 1);
        prefs().SetInt("cash", cash);
        return Open();
    }
    std::string Offer() { return Text(menu().notifText); }
    bool WindowShows() { return menu().notification->activeSelf(); }
};

TEST_F(UpgradeTest, OffersFollowTheBaseValueAndTheId) {
    struct Case {
        int id;
        int stat;
        const char* offer;
    };
    for (const Case& c : {
             // The gain and the price are rounded separately, and the price then goes up by 2:
             // 3.70 becomes 4, and 8.64 becomes 9 and then 11. In the last case 28 + 8 + 2 gives
             // 38.
             Case{0, 0, "+4 health for 11"},       // 3.70 for 8.64
             Case{0, 1, "+2 attack for 4"},        // 1.77 for 2.5, a half to the even 2
             Case{3, 1, "+2 attack for 6"},        // the same base, 3.5 rounded to 4
             Case{0, 2, "+1 protection for 4"},    // 0.5 rounds to 0: an upgrade adds 1 all the same
             Case{0, 3, "+10 critical hit for 152"},  // 10.24 for 150
             Case{0, 4, "+3 % luck for 3"},        // 2.58 for 1
             Case{8, 0, "+12 health for 38"},      // 180 health: 12 for 28 + 8
         }) {
        SCOPED_TRACE(c.offer);
        // A fresh store for each case keeps unlocked pirates from an earlier one out of the next.
        // It has to be in place before OpenOn writes to it.
        engine.SetPreferences(std::make_unique<engine::PreferencesStore>(":memory:"));
        // No coins at all, and the offer still opens: the price matters only in ApplyUpgrade.
        OpenOn(c.id, 0);
        // Clears clicks left from opening the menu, so the check below is about the one made by
        // Upgrade.
        Clicked();
        upgrades().Upgrade(c.stat);
        EXPECT_TRUE(Clicked());
        EXPECT_TRUE(WindowShows());
        EXPECT_EQ(Offer(), c.offer);
        EXPECT_EQ(upgrades().currentPararmeter, c.stat);
    }
}

TEST_F(UpgradeTest, APirateNotOwnedOnlyClicks) {
    MenuManager& shown = OpenOn(0, 100);
    // Pirate 0 is owned and there are coins enough, so the page turned to is what blocks the
    // offer.
    shown.changePage(true);
    Clicked();
    upgrades().Upgrade(1);
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(WindowShows());
    EXPECT_EQ(Offer(), "");
}

TEST_F(UpgradeTest, ExactCoinsBuyAnUpgradeForThisPirateAloneAndTheMenuShowsIt) {
    prefs().SetInt("unlocked3", 1);
    prefs().SetInt("3 1", 2);
    MenuManager& shown = OpenOn(2, 7);  // pirate 2, damage 12: 3.6 + 1, rounded, and 2
    // Pirates 2 and 3 are both owned, and one page back is what brings up pirate 2, as the saved
    // keys below confirm.
    shown.changePage(false);
    upgrades().Upgrade(1);
    ASSERT_EQ(Offer(), "+2 attack for 7");
    // Emptied so that the final check sees only the achievement reported by this purchase.
    reports.clear();
    Clicked();
    upgrades().ApplyUpgrade();
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(prefs().GetInt("cash"), 0);
    EXPECT_EQ(Text(shown.coinsText), "0");
    EXPECT_EQ(prefs().GetInt("2 1"), 2);
    EXPECT_EQ(prefs().GetInt("upgradesGaps21"), 1);
    EXPECT_EQ(prefs().GetInt("3 1"), 2);
    EXPECT_EQ(prefs().GetInt("upgradesGaps31"), 0);
    EXPECT_FALSE(WindowShows());
    EXPECT_FALSE(StoreShows());
    EXPECT_EQ(Text(shown.description), "Health: 120\nDamage: 14\nProtection: 4\nCritical hit: 24\nLuck: 7%");
    EXPECT_EQ(reports, std::vector<std::string>{"progress " + GPGSIds::achievement_stronger + " 100"});
}

TEST_F(UpgradeTest, AStatTakesFiveUpgradesAndTheSixthOpensTheStore) {
    MenuManager& shown = OpenOn(0, 100);
    for (int bought = 1; bought <= 6; ++bought) {
        SCOPED_TRACE(bought);
        upgrades().Upgrade(0);
        upgrades().ApplyUpgrade();
        // Neither gain nor price grows with the count: five upgrades cost 55 and add 20 health.
        // The 45 coins left would cover another 11, so the sixth is refused for the limit and not
        // for want of coins.
        const int kept = std::min(bought, 5);
        EXPECT_EQ(prefs().GetInt("cash"), 100 - 11 * kept);
        EXPECT_EQ(prefs().GetInt("0 0"), 4 * kept);
        EXPECT_EQ(prefs().GetInt("upgradesGaps00"), kept);
        EXPECT_EQ(StoreShows(), bought == 6);
        EXPECT_EQ(WindowShows(), bought == 6) << "the offer stays open over the store";
    }
    EXPECT_EQ(Text(shown.description), "Health: 120\nDamage: 10\nProtection: 2\nCritical hit: 20\nLuck: 5%");
}

TEST_F(UpgradeTest, OneCoinShortOpensTheStoreAndChangesNothing) {
    OpenOn(0, 10);
    upgrades().Upgrade(0);
    reports.clear();
    upgrades().ApplyUpgrade();
    EXPECT_TRUE(StoreShows());
    EXPECT_TRUE(WindowShows());
    EXPECT_EQ(prefs().GetInt("cash"), 10);
    // HasKey is stricter than reading a 0, which an absent key would give as well: the refused
    // purchase must not write the key at all.
    EXPECT_FALSE(prefs().HasKey("0 0"));
    EXPECT_FALSE(prefs().HasKey("upgradesGaps00"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(UpgradeTest, DecliningHidesTheOfferAndSavesNothing) {
    OpenOn(0, 100);
    upgrades().Upgrade(3);
    Clicked();
    // Checked with plenty of coins, so only the refusal can explain why nothing was spent.
    upgrades().DisableUpgrade();
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(WindowShows());
    EXPECT_EQ(prefs().GetInt("cash"), 100);
    EXPECT_FALSE(prefs().HasKey("0 3"));
}

TEST_F(UpgradeTest, TheNextLevelMakesThePirateWithHisUpgrades) {
    OpenOn(0, 100);
    upgrades().Upgrade(2);
    upgrades().ApplyUpgrade();
    upgrades().Upgrade(1);
    upgrades().ApplyUpgrade();
    menu()._play();
    ASSERT_EQ(SceneAfterAFrame(), "levels");
    engine.LoadSceneNow("map0");
    driver.RunFrames(1);
    const PirateStats& made = *engine.FindFirst<PirateStats>();
    // Protection goes from 2 to 3 and damage from 10 to 12, while health, which was not upgraded,
    // stays at 100. The level's pirate gets these from what the menu saved.
    EXPECT_FLOAT_EQ(made.protection, 3.0f);
    EXPECT_FLOAT_EQ(made.damage, 12.0f);
    EXPECT_FLOAT_EQ(made.maxHealth, 100.0f);
}

}  // namespace
}  // namespace game::testing
