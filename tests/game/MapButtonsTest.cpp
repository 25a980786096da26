/*
 * Clicks the port buttons of the world map and the level buttons of a port, and checks which scene
 * each label leads to. SetUp registers the destination scenes empty and a "buttons" scene with one
 * button of each kind. SceneAfterClick stores the progress, loads that scene afresh, writes the
 * label, clicks, and reads the active scene a frame later. A refused click therefore shows as
 * "buttons" still being the active scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "GameTest.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "engine/ui/UiText.h"
#include "game/map/LevelsManager.h"
#include "game/map/PortManager.h"

namespace game::testing {
namespace {

// A port button of the world map and a level button of a port, each beside its label, in a
// scene with every port and level a label could name.
class MapButtonsTest : public GameTest {
protected:
    void SetUp() override {
        for (const char* name : {"levels", "main", "port0", "port1", "port3", "map0", "map8", "map24"})
            engine.RegisterScene(name, [](engine::SceneTree&) {});
        // The builder sets the four pointers as it creates the objects, so a test must load this
        // scene before it uses them and must not carry a pointer over from an earlier load.
        engine.RegisterScene("buttons", [this](engine::SceneTree& tree) {
            engine::SceneObject& port = tree.CreateObject("PortButton");
            portLabel = &port.AddComponent<engine::UiText>();
            portButton = &port.AddComponent<LevelsManager>();
            engine::SceneObject& level = tree.CreateObject("LevelButton");
            levelLabel = &level.AddComponent<engine::UiText>();
            levelButton = &level.AddComponent<PortManager>();
        });
    }

    // The scene a click on a button labelled so leads to, after the frame that loads it.
    template <class Button>
    std::string SceneAfterClick(const std::string& label, int unlocked = 0) {
        // Stored before the scene loads, so the button finds this progress whether it reads it on
        // creation or on the click.
        engine.prefs().SetInt("countUnlockedLevels", unlocked);
        engine.LoadSceneNow("buttons");
        if constexpr (std::is_same_v<Button, LevelsManager>) {
            portLabel->SetText(label);
            portButton->_clickOnLevel();
        } else {
            levelLabel->SetText(label);
            levelButton->_clickOnLevel();
        }
        driver.RunFrames(1);
        return engine.activeSceneName();
    }

    // Declared ahead of the driver, which is constructed from it.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    engine::LogCapture log;
    engine::UiText* portLabel = nullptr;
    LevelsManager* portButton = nullptr;
    engine::UiText* levelLabel = nullptr;
    PortManager* levelButton = nullptr;
};

TEST_F(MapButtonsTest, ALabelThatIsNotAWholeNumberOfAPortOrLevelLoadsNothing) {
    // With 24 levels unlocked, progress cannot be what refuses the click. 4294967297 is 2^32 + 1,
    // which a conversion cut to 32 bits would turn into 1; "1.5" and "1 " would also read as 1 if
    // parsing stopped at the first odd character.
    for (const char* label : {"two", "", " 1", "1 ", "1.5", "+1", "0x1", "4294967297", "0", "-1"}) {
        SCOPED_TRACE(std::string("label '") + label + "'");
        EXPECT_EQ(SceneAfterClick<LevelsManager>(label, 24), "buttons");
        EXPECT_EQ(SceneAfterClick<PortManager>(label, 24), "buttons");
    }
    EXPECT_EQ(SceneAfterClick<LevelsManager>("5", 24), "buttons") << "the chart has four ports";
}

TEST_F(MapButtonsTest, APortOpensOnceTheCampaignReachesItAndTheArenaHarbourAlways) {
    struct Case {
        const char* label;
        int unlocked;
        const char* scene;
    };
    // A label counts from 1 and its scene from 0, so "4" opens port3. Port 2 opens at exactly 8
    // unlocked levels: 7 leaves the chart in place.
    for (const Case& c : {Case{"1", 0, "port0"}, Case{"4", 0, "port3"}, Case{"2", 7, "buttons"}, Case{"2", 8, "port1"}}) {
        SCOPED_TRACE(::testing::Message() << "button " << c.label << " at " << c.unlocked);
        EXPECT_EQ(SceneAfterClick<LevelsManager>(c.label, c.unlocked), c.scene);
    }
    // Done by hand and without running a frame, because the frame that loads port1 would take the
    // button away before its number could be read.
    engine.LoadSceneNow("buttons");
    portLabel->SetText("2");
    portButton->_clickOnLevel();
    EXPECT_EQ(portButton->number, 1) << "the port of the last click";
}

TEST_F(MapButtonsTest, ALevelButtonOpensItsLevelWhateverTheCampaignHasReached) {
    // Nothing is unlocked here, yet label 25 opens map24: unlike a port, a level button does not
    // look at progress.
    EXPECT_EQ(SceneAfterClick<PortManager>("25", 0), "map24");
    EXPECT_EQ(SceneAfterClick<PortManager>("9", 0), "map8");
    EXPECT_EQ(SceneAfterClick<PortManager>("1", 0), "map0");
}

TEST_F(MapButtonsTest, BackLeavesTheChartForTheMainMenu) {
    engine.LoadSceneNow("buttons");
    portButton->_close();
    driver.RunFrames(1);
    EXPECT_EQ(engine.activeSceneName(), "main");
}

}  // namespace
}  // namespace game::testing
