#include <gtest/gtest.h>

#include <string>

#include "LevelScene.h"
#include "engine/core/Routine.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalGamesService.h"
#include "game/level/KeyboardControls.h"
#include "game/services/Ads.h"

namespace game::testing {
namespace {

// Keeps the level's time in each of its ways: its moments and a wait on each clock.
class Clockwork : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Clockwork";
    static constexpr double kWait = 2.0;

    int frames = 0;
    int steps = 0;
    bool scaledWaitOver = false;
    bool realWaitOver = false;

    void OnStart() override {
        StartRoutine(Scaled());
        StartRoutine(Real());
    }
    void OnFrame() override { ++frames; }
    void OnPhysicsStep() override { ++steps; }

private:
    engine::Routine Scaled() {
        co_await engine::WaitSeconds(kWait);
        scaledWaitOver = true;
    }
    engine::Routine Real() {
        co_await engine::WaitRealtime(kWait);
        realWaitOver = true;
    }
};

class SuspendedLevelTest : public LevelScene {
protected:
    engine::LocalAdService& localAds() { return static_cast<engine::LocalAdService&>(engine.ads()); }
    engine::LocalGamesService& localGames() { return static_cast<engine::LocalGamesService&>(engine.games()); }
    void Tap(const char* key) {
        engine.input().SetKey(key, true);
        driver.RunFrames(1);
        engine.input().SetKey(key, false);
    }
};

TEST_F(SuspendedLevelTest, APanelOverTheLevelHoldsItWhereItWasWhileTheServicesGoOn) {
    for (bool ad : {true, false}) {
        SCOPED_TRACE(ad ? "interstitial" : "games screen");
        AddLevel("map1");
        Load("map1");
        Object("HUD").AddComponent<KeyboardControls>();
        Clockwork& clock = Object("Level").AddComponent<Clockwork>();
        // An ad comes a second after it is asked for; the screen at once. The frame that puts
        // either up still runs the level, so the panel is there one second into both waits.
        if (ad) {
            Component<Ads>("Ads").ShowAd();
            driver.RunSeconds(1.0);
            ASSERT_TRUE(localAds().IsShowing());
        } else {
            driver.RunSeconds(1.0);
            engine.games().ShowAchievements();
        }
        const int frames = clock.frames;
        const int steps = clock.steps;
        const double time = engine.time().time();
        const float x = pirate().transform().position().x;
        bool answered = false;
        engine.games().SignIn([&](bool) { answered = true; });

        // Keys do nothing below the panel: no jump, no run.
        Tap("Space");
        engine.input().SetKey("Right", true);
        driver.RunSeconds(3.0);
        engine.input().SetKey("Right", false);
        EXPECT_EQ(clock.frames, frames);
        EXPECT_EQ(clock.steps, steps);
        EXPECT_FALSE(clock.scaledWaitOver);
        EXPECT_FALSE(clock.realWaitOver);
        EXPECT_DOUBLE_EQ(engine.time().time(), time);
        EXPECT_EQ(pirate().state, State::idle);
        EXPECT_FLOAT_EQ(pirate().transform().position().x, x);
        // The services' answers and the panel's own clock went on.
        EXPECT_TRUE(answered);
        EXPECT_EQ(engine.FindObject("AdClose") != nullptr, ad);  // an ad's, after two seconds

        // Escape closes a screen (an ad stays for its button) and never pauses the level below.
        Tap("Escape");
        EXPECT_FALSE(localGames().IsScreenShown());
        EXPECT_EQ(localAds().IsShowing(), ad);
        engine.ads().FinishShown(false);

        // Back where it was: a second less a frame was left of both waits.
        driver.RunSeconds(0.9);
        EXPECT_GT(clock.frames, frames);
        EXPECT_FALSE(clock.scaledWaitOver);
        EXPECT_FALSE(clock.realWaitOver);
        driver.RunSeconds(0.2);
        EXPECT_TRUE(clock.scaledWaitOver);
        EXPECT_TRUE(clock.realWaitOver);
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
        EXPECT_EQ(pirate().state, State::idle);
    }
}

}  // namespace
}  // namespace game::testing
