#include <string>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;
using e2e::Swings;

// From the menu (which signs in to the games service) into map1: break the first vase, then
// cut down the first skeleton.
TEST_F(ScriptedPlay, AFightInMapOneBreaksAVaseAndKillsASkeleton) {
    RunResult run = Play("wait 1\nload map1\nframes 3\nteleport 6.2 2\nframes 20\n" + Swings(3) + "dump\n" +
                         "teleport 10 2\nframes 20\n" + Swings(10) + "dump\n",
                         "--scene main");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["pirate"]["coins"], 6) << "the vase pays its prize once";
    EXPECT_EQ(states[1]["pirate"]["coins"], 6);
    EXPECT_EQ(states[1]["prefs"]["skeletonsKilled"], 1);

    // The kill's records, in order: the saved count, both achievements, the leaderboard.
    std::vector<std::string> kill;
    for (const auto& record : run.trace) {
        if (record["ev"] == "pref" && record["key"] == "skeletonsKilled") kill.push_back("pref " + std::to_string(record["value"].get<int>()));
        if (record["ev"] == "games" && record["op"] != "signin")
            kill.push_back(record["op"].get<std::string>() + " " + record["id"].get<std::string>());
    }
    EXPECT_EQ(kill, (std::vector<std::string>{"pref 1", "increment achievement_boatswain",
                                              "increment achievement_quartermaster",
                                              "score leaderboard_top_killers"}));
}

}  // namespace
