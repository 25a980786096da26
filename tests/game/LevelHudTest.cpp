#include <gtest/gtest.h>

#include <utility>

#include "LevelScene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiImage.h"
#include "game/level/KeyboardControls.h"
#include "game/pirate/PirateAttackProcessor.h"
#include "game/pirate/PirateStats.h"

namespace game::testing {
namespace {

class LevelHudTest : public LevelScene {};

TEST_F(LevelHudTest, ShowsOnlyThePanelOfTheLevelsMode) {
    AddLevel("map1", {.platformer = true});
    Load("map1");
    EXPECT_TRUE(Object("PlatformerPanel").activeSelf());
    EXPECT_FALSE(Object("ShipPanel").activeSelf());
    EXPECT_FALSE(log.Contains("ship"));

    AddLevel("map2", {.platformer = false});
    Load("map2");
    EXPECT_TRUE(Object("ShipPanel").activeSelf());
    EXPECT_FALSE(Object("PlatformerPanel").activeSelf());
    EXPECT_TRUE(log.Contains("ship"));
}

TEST_F(LevelHudTest, PauseTwiceResumes) {
    AddLevel("map1");
    Load("map1");
    Press("PauseButtonUI");
    EXPECT_TRUE(Object("PauseMenu").activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    Press("PauseButtonUI");
    EXPECT_FALSE(Object("PauseMenu").activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

// The pirate fell: the level stands still under its lose menu, and going away must not set it
// running again, as the pause button's toggle would.
TEST_F(LevelHudTest, GoingToTheBackgroundLeavesALostLevelStill) {
    AddLevel("map1");
    Load("map1");
    engine.random().Queue(0);  // no advertisement
    level().Lose();
    engine.time().SetTimeScale(0.0f);
    engine.SetInBackground(true);
    EXPECT_FALSE(Object("PauseMenu").activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
}

// Once the pirate has fallen, pausing in the fall or under the lose menu would leave the level
// running when the pause menu closed.
TEST_F(LevelHudTest, PauseDoesNothingOnceThePirateHasFallen) {
    AddLevel("map1");
    Load("map1");
    driver.RunFrames(1);
    pirate().GetComponent<PirateStats>()->SetHealth(0.0f);
    Press("PauseButtonUI");
    EXPECT_FALSE(Object("PauseMenu").activeSelf());
    driver.RunSeconds(1.5);
    ASSERT_TRUE(Object("LoseMenu").activeSelf());
    Press("PauseButtonUI");
    EXPECT_FALSE(Object("PauseMenu").activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
}

// Under an advertisement the level is held; it is found paused once the advertisement closes.
TEST_F(LevelHudTest, ALevelHeldUnderAPanelStillPausesOnGoingAway) {
    AddLevel("map1");
    Load("map1");
    driver.RunFrames(1);
    engine.Suspend();
    engine.SetInBackground(true);
    engine.SetInBackground(false);
    engine.Resume();
    driver.RunFrames(1);
    EXPECT_TRUE(Object("PauseMenu").activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
}

TEST_F(LevelHudTest, MenuButtonsLeaveWithTimeRunning) {
    struct Case {
        const char* scene;
        int sceneLevel;  // the controller's setting
        bool won;
        const char* operation;
        const char* loads;
    };
    for (const Case& c : {Case{"map5", 0, true, "NextLevelButtonUI", "map6"},
                          Case{"map23", 0, true, "NextLevelButtonUI", "main"},
                          // Not won (an arena level): the scene's own number leads on.
                          Case{"map7", 7, false, "NextLevelButtonUI", "map8"},
                          Case{"map5", 0, true, "ExitButtonUI", "main"}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.operation);
        AddLevel(c.scene, {.currentLevel = c.sceneLevel});
        if (std::string(c.loads) != "main") AddLevel(c.loads);
        Load(c.scene);
        if (c.won) {
            engine.random().Queue(0);
            EnterFinish();
        }
        engine.time().SetTimeScale(0.0f);
        Object("WinMenu").SetActive(true);
        Press(c.operation);
        driver.RunFrames(1);
        EXPECT_EQ(engine.activeSceneName(), c.loads);
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    }
}

TEST_F(LevelHudTest, RestartReloadsTheLevelWithTimeRunningAndSometimesAnAd) {
    AddLevel("map4");
    // One restart in three asks for an interstitial: a draw in [0, 3) of exactly 1.
    for (auto [draw, requested] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{2, 0}}) {
        SCOPED_TRACE(draw);
        Load("map4");
        engine::Ref<LevelController> before = &level();
        engine.time().SetTimeScale(0.0f);  // as after the pirate's death
        Object("LoseMenu").SetActive(true);
        adsRequested = 0;
        engine.random().Queue(draw);
        Press("RestartButtonUI");
        driver.RunFrames(1);
        EXPECT_EQ(engine.activeSceneName(), "map4");
        EXPECT_FALSE(before);
        EXPECT_FALSE(Object("LoseMenu").activeSelf());
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
        EXPECT_EQ(adsRequested, requested);
    }
}

TEST_F(LevelHudTest, RunButtonsWriteAbsoluteValues) {
    AddLevel("map1");
    Load("map1");
    Button("RightUIPointerDown").Press();
    EXPECT_FLOAT_EQ(PirateHandle::horizontal, 1.0f);
    Button("LeftUIPointerDown").Press();
    EXPECT_FLOAT_EQ(PirateHandle::horizontal, -1.0f);
    // Right is still held, yet letting go of left stops the run.
    Button("LeftUIPointerDown").Release();
    EXPECT_FLOAT_EQ(PirateHandle::horizontal, 0.0f);
}

TEST_F(LevelHudTest, TheJumpButtonDrivesThePiratesController) {
    AddLevel("map1");
    Load("map1");
    driver.RunFrames(10);  // on the ground
    Press("JumpButtonUI");
    EXPECT_EQ(pirate().state, State::jump);
}

// A gamepad plays a level: the stick (pushed past half way) or the d-pad runs, A jumps, X
// attacks and Start pauses.
TEST_F(LevelHudTest, AGamepadRunsJumpsAttacksAndPauses) {
    AddLevel("map1");
    Load("map1");
    Object("HUD").AddComponent<KeyboardControls>();
    engine::Input& input = engine.input();
    driver.RunFrames(10);  // on the ground
    for (auto [stick, run] : {std::pair{0.3f, 0.0f}, std::pair{0.6f, 1.0f}, std::pair{-0.9f, -1.0f}, std::pair{0.0f, 0.0f}}) {
        SCOPED_TRACE(stick);
        input.SetGamepadAxis("LeftX", stick);
        driver.RunFrames(1);
        EXPECT_FLOAT_EQ(PirateHandle::horizontal, run);
    }
    input.SetKey("Left", true);  // the d-pad comes as the arrows
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(PirateHandle::horizontal, -1.0f);
    input.SetKey("Left", false);
    driver.RunFrames(1);

    auto tap = [&](const char* button) {
        input.SetKey(button, true);
        driver.RunFrames(1);
        input.SetKey(button, false);
    };
    tap("PadA");
    EXPECT_EQ(pirate().state, State::jump);
    tap("PadX");
    EXPECT_TRUE(pirate().attackProcessor->coroutineAttackRunning);
    tap("PadStart");
    EXPECT_TRUE(Object("PauseMenu").activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
}

TEST_F(LevelHudTest, HealthBarsFollowTheirFractions) {
    AddLevel("map1");
    Load("map1");
    auto& bar = Component<engine::UiImage>("PirateBar");
    PirateStats& stats = *pirate().stats;
    stats.SetHealth(stats.maxHealth);
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
    stats.SetHealth(stats.maxHealth / 2.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);

    UI& hud = Component<UI>("HUD");
    hud.ShowSkeletonHealthbar(0.25f);
    EXPECT_TRUE(Object("SkeletonBar").activeSelf());
    EXPECT_FLOAT_EQ(Component<engine::UiImage>("EnemyFill").fillAmount, 0.25f);
    hud.HideSkeletonHealthbar();
    EXPECT_FALSE(Object("SkeletonBar").activeSelf());
}

TEST_F(LevelHudTest, ClosingTheTutorialHidesIt) {
    AddLevel("map1");
    Load("map1");
    Object("Tutorial").SetActive(true);
    Press("CloseTutorialUI");
    EXPECT_FALSE(Object("Tutorial").activeSelf());
}

}  // namespace
}  // namespace game::testing
