/*
 * Drives the world map and the port scenes headlessly and checks which scene each button, gate or
 * fall into the water leads to, for a given count of levels won. That count is written to the
 * preferences before a scene loads, so a scene is always opened through the fixture at a chosen
 * point of the campaign. A test then clicks a button or drops an object, lets frames run, and
 * reads the active scene's name. Scenes are reloaded often within a test, so values needed later
 * are copied and objects are looked up again.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRegistration.h"
#include "engine/content/GameConfig.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/GameComponents.h"
#include "game/map/CheckBox.h"
#include "game/map/Map.h"
#include "game/map/PortMusic.h"
#include "game/meta/LangManager.h"
#include "game/pirate/Pirate.h"
#include "game/services/AdIds.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPS.h"
#include "game/shared/SavedKeys.h"

namespace game {
namespace {

// The shipped world map and ports, built as the game builds them, at a point of the campaign.
class ShippedVoyage : public testing::ShippedGame {
protected:
    void Open(const std::string& scene, int unlocked) {
        engine.prefs().SetInt(SavedKeys::kCountUnlockedLevels, unlocked);
        engine.LoadSceneNow(scene);
        driver.RunFrames(1);
    }
    // The scene a click on the button leads to, once the frame has loaded it.
    std::string AfterClick(const std::string& button) {
        // Goes back to the starting scene only if the click left it, so clicks can be chained from
        // one page. A click that leads nowhere causes no reload, and references into the scene
        // stay good.
        const std::string from = engine.activeSceneName();
        Object(button).GetComponent<engine::UiButton>()->Click();
        driver.RunFrames(1);
        std::string reached = engine.activeSceneName();
        if (reached != from) engine.LoadSceneNow(from);
        return reached;
    }
    // The scene the port is left for once the object has fallen a while.
    std::string AfterDropping(engine::SceneObject& object, engine::Vec2 at) {
        // Unlike AfterClick, this stays in whatever scene was reached, so callers open the port
        // again before the next drop.
        object.transform().SetPosition(at);
        driver.RunSeconds(1.0);
        return engine.activeSceneName();
    }
    engine::SceneObject& Make(const std::string& templateName) {
        return engine.Instantiate(*engine.FindTemplate(templateName), {0.0f, 0.0f});
    }
    // A point 1.2 units above the gate's own position, from which the dropped object falls.
    engine::Vec2 InGate(int number) {
        return Object("Gate" + std::to_string(number)).transform().position() + engine::Vec2{0.0f, 1.2f};
    }

};

// Where a UI object is pinned, held by value so that it outlives the scene it was read from; the
// defaulted comparison is exact, with no tolerance.
struct Placement {
    engine::Vec2 anchor, offset;
    bool operator==(const Placement&) const = default;
};
Placement PlacementOf(const engine::SceneObject& object) {
    const auto& rect = *object.GetComponent<engine::RectTransform>();
    // One anchor describes the placement only when both corners share it; a stretched rect would
    // lose its second anchor here.
    EXPECT_EQ(rect.anchorMin, rect.anchorMax);
    return {rect.anchorMin, rect.anchoredPosition};
}

TEST_F(ShippedVoyage, TheChartShowsHowFarTheCampaignHasCome) {
    Open("levels", 0);
    // Taken with nothing won, as the ship's place for the case that names no ship point.
    const Placement start = PlacementOf(Object("Ship"));
    struct Case {
        int unlocked;
        std::array<bool, 4> tinted;
        std::array<bool, 4> pathShown;
        std::string shipAt;  // a ship point, or "" where the scene put it
        std::array<const char*, 4> buttonsOpen;
    };
    // With 8 levels won, port 1 loses its tint, path 0 shows and the second button opens port1,
    // while the third still stays on "levels". The fourth opens port3 even at 0, though that port
    // is tinted.
    const Case cases[] = {
        {0, {false, true, true, true}, {false, false, false, false}, "", {"port0", "levels", "levels", "port3"}},
        {8, {false, false, true, true}, {true, false, false, false}, "ShipPoint0", {"port0", "port1", "levels", "port3"}},
        {24, {false, false, false, false}, {true, true, true, false}, "ShipPoint2", {"port0", "port1", "port2", "port3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.unlocked << " levels won");
        Open("levels", c.unlocked);
        const engine::Color locked = engine.FindFirst<Map>()->lockedColor;
        for (int port = 0; port < 4; ++port) {
            SCOPED_TRACE(port);
            const engine::Color tint = Object("Port" + std::to_string(port)).GetComponent<engine::UiImage>()->color;
            EXPECT_EQ(tint == locked, c.tinted[port]);
            // Together with the check above, this rules out a third colour: a port is either
            // exactly the locked colour or exactly white.
            EXPECT_EQ(tint == engine::Color::White(), !c.tinted[port]);
            EXPECT_EQ(Object("Path" + std::to_string(port)).activeSelf(), c.pathShown[port]);
        }
        EXPECT_EQ(PlacementOf(Object("Ship")), c.shipAt.empty() ? start : PlacementOf(Object(c.shipAt)));
        // Buttons count from 1 and ports from 0, so Port1Button leads to port0 and its expectation
        // is at index 0.
        for (int button = 1; button <= 4; ++button)
            EXPECT_EQ(AfterClick("Port" + std::to_string(button) + "Button"), c.buttonsOpen[button - 1]) << button;
    }
    EXPECT_EQ(AfterClick("BackButton"), "main");
}

// The coin store's window lends the chart its click, even for a port still locked.
TEST_F(ShippedVoyage, APortButtonClicksWithTheStoresSound) {
    Open("levels", 0);
    const auto& click = *Object("StoreWindow").GetComponent<engine::AudioSource>();
    // Silence beforehand makes the sound found after the click the click's own doing.
    ASSERT_FALSE(click.isPlaying());
    EXPECT_EQ(AfterClick("Port2Button"), "levels");
    EXPECT_TRUE(click.isPlaying());
}

// Five levels won leave the sixth as the next to play: gates 1 to 6 stand, 7 and 8 do not. Maps
// count from 0, so gate 6 leads to map5.
TEST_F(ShippedVoyage, AtTheSixthLevelPortZeroHasGatesOneToSixAndTheSixthLeadsToIt) {
    Open("port0", 5);
    for (int number = 1; number <= 8; ++number)
        EXPECT_EQ(Object("Gate" + std::to_string(number)).activeSelf(), number <= 6) << "gate " << number;
    EXPECT_EQ(AfterDropping(engine.FindFirst<Pirate>()->object(), InGate(6)), "map5");
}

TEST_F(ShippedVoyage, OnlyThePirateEntersAGateButAnythingInTheWaterLeavesThePort) {
    for (const char* thing : {"SkeletonSword", "Barrel"}) {
        SCOPED_TRACE(thing);
        Open("port0", 0);
        EXPECT_EQ(AfterDropping(Make(thing), InGate(1)), "port0") << "the gate is for the pirate";
        // A fresh port, since the last thing dropped would otherwise still be in it.
        Open("port0", 0);
        EXPECT_EQ(AfterDropping(Make(thing), Object("Exit").transform().position()), "levels");
    }
    Open("port0", 0);
    EXPECT_EQ(AfterDropping(engine.FindFirst<Pirate>()->object(), InGate(1)), "map0");
}

TEST_F(ShippedVoyage, EachPortOffersItsEightLevelsAndTheArenaHarbourItsArenasFromTheFirstVisit) {
    for (int port = 0; port < 3; ++port) {
        SCOPED_TRACE(port);
        // 24 is three ports of eight levels, all won, so no gate is held back in any of them.
        Open("port" + std::to_string(port), 24);
        std::set<int> numbers;
        for (const CheckBox* gate : engine.FindAll<CheckBox>()) {
            numbers.insert(gate->number);
            const engine::SceneObject& sign = *gate->object().children().front();
            EXPECT_EQ(sign.GetComponent<engine::SpriteRenderer>()->sprite->name, "gates/sign_" + std::to_string(gate->number));
        }
        std::set<int> expected;
        // Gate numbers run on from port to port: port 1 holds 8 * 1 + 1 = 9 to 16.
        for (int level = 1; level <= 8; ++level) expected.insert(8 * port + level);
        EXPECT_EQ(numbers, expected);
    }
    Open("port3", 0);
    EXPECT_TRUE(engine.FindAll<CheckBox>(true).empty());
    for (int level = 25; level <= 27; ++level)
        EXPECT_EQ(AfterClick("Arena" + std::to_string(level) + "Button"), "map" + std::to_string(level - 1));
    // On keys or a pad the pirate leaps into a gateway for what a tap on its button does.
    const char* gateways[] = {"CoveGateway", "DeckGateway", "CaveGateway"};
    // The port is opened anew for each arena because the drop before it ended in a map; arenas 0
    // to 2 lead to map24 to map26.
    for (int arena = 0; arena < 3; ++arena) {
        Open("port3", 0);
        const engine::Vec2 at = Object(gateways[arena]).transform().position() + engine::Vec2{0.0f, 1.2f};
        EXPECT_EQ(AfterDropping(engine.FindFirst<Pirate>()->object(), at), "map" + std::to_string(24 + arena));
    }
}

// A port's score is the file named for it; a port that has none yet plays the home tune.
TEST_F(ShippedVoyage, EachPortPlaysTheScoreNamedForIt) {
    Open("levels", 0);
    const PortMusic& music = *engine.FindFirst<PortMusic>();
    // Stops the test before the loop can index past the end of a shorter list.
    ASSERT_EQ(music.scores.size(), static_cast<size_t>(Map::kPorts));
    for (int port = 0; port < Map::kPorts; ++port)
        EXPECT_EQ(music.scores[port]->name, "port" + std::to_string(port)) << "port " << port;
}

}  // namespace
}  // namespace game
