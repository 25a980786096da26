/*
 * Drops the pirate near a chest, a pool and a flight of stairs, then works him with the touch
 * buttons and compares dumps taken before and after. Teleports skip the way there, and the waits
 * after them let him land before the next input. The pool test also pairs each dump with an
 * inspection of the pool, so that his state and the zone's last sound are read at the same moment.
 */
#include <string>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;

// The audio source of the water zone map0's pool carries the clip it played last.
std::string PoolClip(const nlohmann::json& inspected) {
    // Returns at the first AudioSource, so a second one on the same object would go unseen.
    for (const auto& component : inspected["components"])
        if (component["type"] == "AudioSource") return component["fields"]["clip"];
    return "";
}

// Map1's chest stands on the highest planks. Level 1 is the highest unlocked, so the win pays
// what was collected in full.
TEST_F(ScriptedPlay, AChestOnMapOneIsOpenedAndItsTreasurePaidAtTheFlag) {
    // The first dump is taken after the chest and before the flag, so the coins he carries can be
    // compared with what the win then pays.
    RunResult run = Play("pref countUnlockedLevels 1\nload map1\nframes 2\nteleport 35 9.1\nframes 20\n"
                         "down RightButton\nwait 0.5\nup RightButton\nframes 30\ndump\n"
                         "teleport Finish\nframes 5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 2u);

    // The amount varies within a range, so the later checks use the count read here: 25 coins
    // collected must give a Reward of "25" and a cash of 25.
    const int treasure = states[0]["pirate"]["coins"];
    EXPECT_GE(treasure, 21) << "a chest of 30 pays 21 to 36";
    EXPECT_LT(treasure, 37);
    EXPECT_TRUE(Shows(states[1], "HUD", "WinMenu"));
    EXPECT_EQ(states[1]["texts"]["Reward"], std::to_string(treasure));
    EXPECT_EQ(states[1]["prefs"]["cash"], treasure);
}

TEST_F(ScriptedPlay, APirateFallsIntoMapZerosPoolSwimsAndStrokesOutOfIt) {
    // He starts at y 2.5, above the surface at 1.75, and falls in during the 0.6 seconds. Three
    // strokes 0.3 seconds apart, with right held, then carry him up and across.
    RunResult run = Play("load map0\nframes 2\nteleport 21 2.5\nwait 0.6\ndump\ninspect Pool\n"
                         "down RightButton\nclick JumpButton\nwait 0.3\nclick JumpButton\nwait 0.3\n"
                         "click JumpButton\nwait 1.2\nup RightButton\ndump\ninspect Pool\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto states = Records(run, "state");
    auto pool = Records(run, "inspect");
    ASSERT_EQ(states.size(), 2u);
    ASSERT_EQ(pool.size(), 2u);

    EXPECT_EQ(states[0]["pirate"]["state"], "swim");
    EXPECT_LT(states[0]["pirate"]["position"][1].get<float>(), 1.75f) << "under the surface";
    EXPECT_EQ(PoolClip(pool[0]), "water_in");

    EXPECT_NE(states[1]["pirate"]["state"], "swim");
    EXPECT_GT(states[1]["pirate"]["position"][0].get<float>(), 27.0f) << "out on the far bank";
    EXPECT_EQ(PoolClip(pool[1]), "water_out");
}

// The stairs left of map0's first planks lead from the sand (y 2) up to them (y 4) and back.
TEST_F(ScriptedPlay, MapZerosStairsAreWalkedUpToThePlanksAndDownAgain) {
    RunResult run = Play("load map0\nframes 2\nteleport 6.5 2\nframes 20\n"
                         "down RightButton\nwait 2\nup RightButton\nframes 10\ndump\n"
                         "down LeftButton\nwait 1.3\nup LeftButton\nframes 20\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 2u);

    const auto& up = states[0]["pirate"]["position"];
    EXPECT_GT(up[0].get<float>(), 10.0f);
    // The tolerance allows 3.9 to 4.1, so a pirate stopped partway up the stairs fails even if he
    // got far enough right.
    EXPECT_NEAR(up[1].get<float>(), 4.0f, 0.1f) << "standing on the planks";
    const auto& down = states[1]["pirate"]["position"];
    EXPECT_LT(down[0].get<float>(), 8.0f);
    EXPECT_NEAR(down[1].get<float>(), 2.0f, 0.1f) << "back on the sand";
}

}  // namespace
