#include <string>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;

// A watched rewarded video from the open store: asked for, loaded, shown, watched to the end.
std::string WatchAVideo() { return "click LookRewardedAd\nwait 1.2\nad watch\nframes 3\n"; }

// A new player comes from the title to the main menu, collects the first daily reward, watches
// a video in the coin store, buys the second pirate with those 4 coins, watches two more and
// raises his damage, and plays the first beach with him, his damage raised.
TEST_F(ScriptedPlay, ANewPlayerBuysAPirateWithRewardedCoinsUpgradesHimAndPlaysHim) {
    const std::string script = "frames 2\nclick ClickPlayUI\nframes 2\n"
                               "click clickCollectUI\nclick StoreButton\n" +
                               WatchAVideo() + "click closeStoreUI\nclick NextButton\ndump\n"
                               "click BuyPirate\nframes 1\ndump\nclick _closeNotif\n"
                               "click StoreButton\n" + WatchAVideo() + WatchAVideo() +
                               "click closeStoreUI\nclick UpgradeDamage\nframes 1\ndump\nclick ApplyUpgrade\nframes 1\n"
                               "dump\nclick PlayButton\nframes 2\nload map0\nframes 2\ninspect @PirateStats\n";
    RunResult run = Play(script, "--day 12");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    auto scenes = Records(run, "scene");
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(scenes[0]["name"], "title");
    EXPECT_EQ(scenes[1]["name"], "main");
    EXPECT_EQ(scenes[2]["name"], "levels") << "play opens the world map";
    EXPECT_EQ(scenes[3]["name"], "map0");

    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 4u);
    // A day's coin and a video's three: exactly the second pirate's price.
    EXPECT_EQ(states[0]["prefs"]["cash"], 4);
    EXPECT_EQ(states[0]["texts"]["Coins"], "4");
    EXPECT_EQ(states[0]["texts"]["PirateName"], "Rosa");
    EXPECT_EQ(states[0]["texts"]["PriceText"], "4");
    EXPECT_TRUE(Shows(states[0], "Menu", "BuyButton"));

    EXPECT_EQ(states[1]["prefs"]["cash"], 0);
    EXPECT_EQ(states[1]["prefs"]["unlocked1"], 1);
    EXPECT_EQ(states[1]["prefs"]["CurrentPirate"], 1);
    EXPECT_FALSE(Shows(states[1], "Menu", "BuyButton"));
    EXPECT_TRUE(Shows(states[1], "Menu", "RateWindow"));

    EXPECT_EQ(states[2]["texts"]["UpgradeOffer"], "+2 attack for 6");
    EXPECT_EQ(states[2]["prefs"]["cash"], 6);

    EXPECT_EQ(states[3]["prefs"]["cash"], 0);
    EXPECT_EQ(states[3]["prefs"]["1 1"], 2);
    EXPECT_EQ(states[3]["prefs"]["upgradesGaps11"], 1);
    EXPECT_FALSE(Shows(states[3], "Menu", "UpgradeWindow"));
    EXPECT_EQ(states[3]["texts"]["Description"], "Health: 110\nDamage: 14\nProtection: 3\nCritical hit: 24\nLuck: 6%");

    auto inspected = Records(run, "inspect");
    ASSERT_EQ(inspected.size(), 1u);
    const std::string pirate = inspected[0].dump();
    EXPECT_NE(pirate.find("\"myName\":\"Rosa\""), std::string::npos) << pirate;
    EXPECT_NE(pirate.find("\"damage\":14.0"), std::string::npos) << pirate;

    int rewards = 0;
    for (const auto& ad : Records(run, "ad")) rewards += ad["op"] == "rewarded_reward";
    EXPECT_EQ(rewards, 3);
}

}  // namespace
