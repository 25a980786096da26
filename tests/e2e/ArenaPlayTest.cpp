#include <string>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;
using e2e::Swings;

// In the beach arena: cut down the opening skeleton by the spawner,
// trade blows with the replacement that climbs out five seconds later, drink the first bottle
// dropped at the crate, then stand by the skeleton until it wins. The run pays its one wave.
TEST_F(ScriptedPlay, ABeachArenaRunEndsInTheWinMenuWithItsWave) {
    RunResult run = Play("teleport 26.6 2\nframes 20\n" + Swings(8) + "dump\n" +
                         "wait 5.2\n" + Swings(3) + "dump\n" + "teleport RumPoint\nframes 10\ndump\n" +
                         "teleport @Skeleton\nwait 45\ndump\n",
                         "--scene map24");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    auto scenes = Records(run, "scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "map24");

    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 4u);
    const auto& killed = states[0];
    const auto& fighting = states[1];
    const auto& drunk = states[2];
    const auto& over = states[3];

    EXPECT_EQ(killed["prefs"]["skeletonsKilled"], 1) << "the opening skeleton is down";
    EXPECT_FALSE(Shows(killed, "HUD", "WinMenu"));

    EXPECT_TRUE(Shows(fighting, "HUD", "SkeletonBar")) << "struck a replacement";
    EXPECT_EQ(fighting["prefs"]["skeletonsKilled"], 1);
    EXPECT_LT(fighting["pirate"]["health"].get<float>(), killed["pirate"]["health"].get<float>());

    EXPECT_GE(drunk["pirate"]["health"].get<float>() - fighting["pirate"]["health"].get<float>(), 15.0f)
        << "a bottle heals 15 to 41 percent";

    EXPECT_EQ(over["pirate"]["state"], "dead");
    EXPECT_TRUE(Shows(over, "HUD", "WinMenu"));
    EXPECT_FALSE(Shows(over, "HUD", "LoseMenu"));
    EXPECT_EQ(over["texts"]["Waves"], "1");
    EXPECT_EQ(over["prefs"]["cash"], 1) << "a coin a wave, into the saved total";
    EXPECT_EQ(over["texts"]["Reward"], "1") << "the win menu ends on the saved total";
    EXPECT_EQ(over["timescale"], 0.0);
}

}  // namespace
