#include <string>
#include <vector>

#include "e2e/ScriptedRun.h"

namespace {

using e2e::RunResult;
using e2e::ScriptedPlay;

// Walks into the first gate of port 0 as a player does: a few steps right, then a leap into its
// lit doorway.
constexpr const char* kIntoTheFirstGate =
    "input Right down\nwait 0.55\ninput Right up\nwait 0.2\ninput Space down\nframes 1\ninput Space up\nwait 1\n";
// From the harbour's spawn, west along the quay and off the jetty into the water.
constexpr const char* kIntoTheWater = "input Left down\nwait 2.5\ninput Left up\nwait 0.5\n";

const nlohmann::json* Inspected(const RunResult& run, const std::string& name, size_t nth = 0) {
    for (const auto& record : run.trace)
        if (record["ev"] == "inspect" && record["name"] == name && nth-- == 0) return &record;
    return nullptr;
}

// The placement the ship's RectTransform has, as an inspect record tells it. Without one, two
// placements would compare equal as nothing.
nlohmann::json PlacementOf(const nlohmann::json& inspected) {
    for (const auto& component : inspected["components"])
        if (component["type"] == "RectTransform")
            return {component["fields"]["anchorMin"], component["fields"]["anchoredPosition"]};
    ADD_FAILURE() << inspected["name"] << " has no RectTransform";
    return nullptr;
}

// A new player's first voyage: the title, the main menu, the chart with only ports 1 and 4 open,
// the first harbour with only its first gate, map0 won at the flag; then back through the menu
// and the chart (closing the advertisement the win called up) to the harbour, whose second gate
// now stands open, out by the water to the chart, whose ship has not sailed yet, and back to the
// menu.
TEST_F(ScriptedPlay, AFirstVoyageRunsFromTheTitleThroughTheChartAndAHarbourToALevelAndBack) {
    RunResult run = Play(std::string("click PlayButton\nwait 0.5\nclick PlayButton\nwait 0.5\ndump\n") +
                         "inspect Ship\nclick Port2Button\nframes 2\ndump\nclick Port1Button\nwait 0.5\ndump\n" +
                         kIntoTheFirstGate + "dump\nteleport Finish\nwait 0.5\ndump\nclick WinExitButton\nwait 0.5\n" +
                         "click PlayButton\nwait 0.5\nad close\ninspect Ship\nclick Port1Button\nwait 0.5\ninspect Gate2\n" +
                         kIntoTheWater + "dump\nclick BackButton\nwait 0.5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    std::vector<std::string> scenes;
    for (const auto& record : Records(run, "scene")) scenes.push_back(record["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"title", "main", "levels", "port0", "map0", "main", "levels", "port0",
                                                "levels", "main"}));

    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 7u);
    EXPECT_EQ(states[0]["scene"], "levels");
    EXPECT_FALSE(Shows(states[0], "WorldMap", "Path0")) << "no port won yet";
    EXPECT_EQ(states[1]["scene"], "levels") << "port 2 waits for level 9";
    EXPECT_EQ(states[2]["scene"], "port0");
    EXPECT_EQ(states[3]["scene"], "map0");
    EXPECT_TRUE(Shows(states[4], "HUD", "WinMenu"));
    EXPECT_EQ(states[4]["prefs"]["countUnlockedLevels"], 1);
    EXPECT_EQ(states[5]["scene"], "levels") << "out of the harbour by water";
    EXPECT_EQ(states[5]["prefs"]["countUnlockedLevels"], 1);
    EXPECT_EQ(states[6]["scene"], "main");

    const nlohmann::json* secondGate = Inspected(run, "Gate2");
    ASSERT_NE(secondGate, nullptr);
    EXPECT_TRUE((*secondGate)["active"]) << "the second level is open";
    const nlohmann::json* shipBefore = Inspected(run, "Ship", 0);
    const nlohmann::json* shipAfter = Inspected(run, "Ship", 1);
    ASSERT_TRUE(shipBefore && shipAfter);
    EXPECT_EQ(PlacementOf(*shipAfter), PlacementOf(*shipBefore)) << "the ship sails once port 0 is won";
}

// The eighth level won: the chart shows the path on from port 0, the ship at port 1, and port 2's
// button opens it.
TEST_F(ScriptedPlay, WinningAPortsLastLevelSailsTheShipOnAndOpensTheNextPort) {
    RunResult run = Play("saved countUnlockedLevels 7\nscene levels\ninspect ShipPoint0\nclick Port1Button\nwait 0.5\n"
                         "teleport Gate8\nwait 0.5\ninput Space down\nframes 1\ninput Space up\nwait 1\nteleport Finish\nwait 0.5\n"
                         "click WinExitButton\nwait 0.5\nclick PlayButton\nwait 0.5\ninspect Ship\ndump\n"
                         "click Port2Button\nwait 0.5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["prefs"]["countUnlockedLevels"], 8);
    EXPECT_TRUE(Shows(states[0], "WorldMap", "Path0"));
    EXPECT_FALSE(Shows(states[0], "WorldMap", "Path1"));
    EXPECT_EQ(states[1]["scene"], "port1");
    const nlohmann::json* point = Inspected(run, "ShipPoint0");
    const nlohmann::json* ship = Inspected(run, "Ship");
    ASSERT_TRUE(point && ship);
    EXPECT_EQ(PlacementOf(*ship), PlacementOf(*point));
}

// The finale won: Next leads home to the menu, and the chart shows every route sailed and the
// ship at the arena harbour, the last port of the voyage.
TEST_F(ScriptedPlay, WinningTheLastLevelEndsTheCampaignAtTheMenuWithEveryRouteSailed) {
    RunResult run = Play("saved countUnlockedLevels 23\nscene map23\nwait 0.5\nteleport Finish\nwait 0.5\ndump\n"
                         "click NextButton\nwait 0.5\nclick PlayButton\nwait 0.5\ninspect ShipPoint2\ninspect Ship\n"
                         "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> scenes;
    for (const auto& record : Records(run, "scene")) scenes.push_back(record["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"map23", "main", "levels"}));

    auto states = Records(run, "state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(Shows(states[0], "HUD", "WinMenu"));
    EXPECT_EQ(states[0]["prefs"]["countUnlockedLevels"], 24);
    for (const char* path : {"Path0", "Path1", "Path2"}) EXPECT_TRUE(Shows(states[1], "WorldMap", path)) << path;
    const nlohmann::json* point = Inspected(run, "ShipPoint2");
    const nlohmann::json* ship = Inspected(run, "Ship");
    ASSERT_TRUE(point && ship);
    EXPECT_EQ(PlacementOf(*ship), PlacementOf(*point));
}

}  // namespace
