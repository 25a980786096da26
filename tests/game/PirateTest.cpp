/*
 * Drives a loaded level and checks the pirate by his outward signs: body settings, health, coins,
 * sounds, animator state and the lose menu. A test loads a scene, acts on the pirate directly and,
 * where an effect takes time, lets the headless driver run before reading the outcome. Random
 * draws are queued ahead of the call that uses them, so damage comes out exact. Delays are
 * bracketed by one check just before the moment and one just after.
 */
#include <gtest/gtest.h>

#include "PirateScene.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/shared/SavedKeys.h"

namespace game::testing {
namespace {

using PirateTest = PirateScene;

TEST_F(PirateTest, TheLevelsModeSetsUpTheBodyAndKeepsOneController) {
    struct Case {
        bool ship;
        float drag;
        float mass;
    };
    for (const Case& c : {Case{false, 0.8f, 2.0f}, Case{true, 1.8f, 0.8f}}) {
        SCOPED_TRACE(c.ship ? "ship" : "platformer");
        Load({.ship = c.ship});
        EXPECT_FLOAT_EQ(body().linearDrag(), c.drag);
        EXPECT_FLOAT_EQ(body().mass(), c.mass);
        auto* platformer = pirate().GetComponent<PlatformerHandle>();
        auto* ship = pirate().GetComponent<ShipHandle>();
        EXPECT_EQ(platformer == nullptr, c.ship);
        EXPECT_EQ(ship == nullptr, !c.ship);
        // Both arms of the conditional need one type and the two handles are different classes, so
        // one is cast to the base they share.
        EXPECT_EQ(pirate().inputSystem.Get(), c.ship ? static_cast<InputSystem*>(ship) : platformer);
    }
}

TEST_F(PirateTest, SpawnMakesTheSavedPirateAndFallsBackToTheFirstForAnUnknownOne) {
    struct Case {
        int saved;
        int made;
        bool complains;
    };
    // Two templates make 0 and 1 the known numbers; 2 and -1 fall outside and give pirate 0. A
    // saved 0 gives the same pirate without the log line, so the line tells a fallback from a
    // choice.
    for (const Case& c : {Case{1, 1, false}, Case{0, 0, false}, Case{2, 0, true}, Case{-1, 0, true}}) {
        SCOPED_TRACE(c.saved);
        engine.prefs().SetInt(SavedKeys::kCurrentPirate, c.saved);
        engine.RegisterTemplate("first", [](engine::SceneObject& root) {
            root.AddComponent<engine::Body>();
            root.AddComponent<Pirate>().number = 0;
            root.AddComponent<PlatformerHandle>();
        });
        engine.RegisterTemplate("second", [](engine::SceneObject& root) {
            root.AddComponent<engine::Body>();
            root.AddComponent<Pirate>().number = 1;
            root.AddComponent<PlatformerHandle>();
        });
        engine.RegisterScene("port", [](engine::SceneTree& e) {
            engine::SceneObject& at = e.CreateObject("Spawn");
            at.transform().SetPosition({4.0f, 2.0f});
            at.AddComponent<Spawn>().pirates = {const_cast<engine::SceneObject*>(e.FindTemplate("first")),
                                                const_cast<engine::SceneObject*>(e.FindTemplate("second"))};
        });
        engine::LogCapture lines;
        engine.LoadSceneNow("port");
        ASSERT_EQ(engine.FindAll<Pirate>().size(), 1u);
        EXPECT_EQ(pirate().number, c.made);
        EXPECT_EQ(pirate().transform().position(), (engine::Vec2{4.0f, 2.0f}));
        EXPECT_EQ(pirate().object().parent(), nullptr);
        EXPECT_EQ(lines.Contains("spawning pirate 0"), c.complains);
    }
}

// With protection below the hit the whole draw comes off: 20 - 2 = 18 leaves 82. With protection
// above it the draw counts for less: 8 - 8 / 2.5 = 4.8 leaves 95.2, and 5 - 25 / 2.5 = -5 is taken
// as 0.
TEST_F(PirateTest, ProtectionDrawDecidesTheLoss) {
    struct Case {
        float protection;
        int hit;
        float drawn;
        float health;
    };
    // A covered hit costs hit - drawn / 2.5; past 2.5 times the hit that would heal, and a
    // blow never heals, so it costs nothing.
    for (const Case& c : {Case{4.0f, 20, 2.0f, 82.0f}, Case{4.0f, 20, 4.0f, 84.0f}, Case{10.0f, 8, 8.0f, 95.2f},
                          Case{10.0f, 4, 10.0f, 100.0f}, Case{50.0f, 5, 25.0f, 100.0f}, Case{50.0f, 5, 50.0f, 100.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.protection << " vs " << c.hit << ", drawn " << c.drawn);
        Load({.protection = c.protection});
        engine.random().Queue(c.drawn);
        pirate().TakeDamage(c.hit);
        EXPECT_EQ(engine.random().QueuedCount(), 0u);
        EXPECT_FLOAT_EQ(stats().health(), c.health);
    }
}

TEST_F(PirateTest, ZeroProtectionCostsExactlyTheHitWithoutAQueuedDraw) {
    Load();
    // The hits add up to 54, which leaves 46 of 100.
    for (int hit : {1, 13, 40}) pirate().TakeDamage(hit);
    EXPECT_FLOAT_EQ(stats().health(), 46.0f);
}

TEST_F(PirateTest, CollectedCoinsRingOnce038SecondsLaterOnlyWhenPositive) {
    Load();
    pirate().SetCash(0);
    driver.RunSeconds(0.5);
    EXPECT_EQ(Playing(firstSource()), "");

    pirate().SetCash(4);
    EXPECT_EQ(pirate().cash(), 4);
    // 0.35 s falls short of the delay and 0.40 s is past it; the later 1.5 s let the clip end, so
    // silence then shows that it did not ring again.
    driver.RunSeconds(0.35);
    EXPECT_EQ(Playing(firstSource()), "");
    driver.RunSeconds(0.05);
    EXPECT_EQ(Playing(firstSource()), "chest");
    driver.RunSeconds(1.5);
    EXPECT_EQ(Playing(firstSource()), "");
}

TEST_F(PirateTest, DeathWaitsRealTimeThenLosesAndFreezesTheLevel) {
    Load();
    // Scaled time runs at half speed: the wait must not care.
    engine.time().SetTimeScale(0.5f);
    driver.RunFrames(1);
    stats().SetHealth(0.0f);
    EXPECT_EQ(pirate().state, State::dead);
    EXPECT_EQ(pirate().animator->currentState(), "Dead");
    EXPECT_EQ(Playing(firstSource()), "death");
    EXPECT_FALSE(pirate().GetComponent<engine::CircleCollider>()->enabled());

    // At half speed 1.25 real seconds are 0.625 scaled ones, so a wait in scaled time would still
    // be running at the second check.
    driver.RunSeconds(1.15);
    EXPECT_FALSE(LoseMenuShows());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.5f);
    driver.RunSeconds(0.1);
    EXPECT_TRUE(LoseMenuShows());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
}

TEST_F(PirateTest, NothingMovesTheDeadPirate) {
    Load();
    // Half a point of health already counts as death, and the value stays there through the blow
    // and the heal that follow.
    stats().SetHealth(0.5f);
    pirate().TakeDamage(30);
    stats().HealInPercents(50, false);
    PirateHandle::horizontal = 1.0f;
    const engine::Vec2 at = pirate().transform().position();
    pirate().inputSystem->Jump();
    driver.RunSeconds(2.0);
    EXPECT_FLOAT_EQ(stats().health(), 0.5f);
    EXPECT_EQ(pirate().state, State::dead);
    // Only x is compared: death switches his collider off, so his height is not held.
    EXPECT_FLOAT_EQ(pirate().transform().position().x, at.x);
    EXPECT_TRUE(LoseMenuShows());
}

TEST_F(PirateTest, WaterSwitchesBodyAndStateAndTheSurfaceSwitchesThemBack) {
    Load();
    pirate().Swim();
    EXPECT_EQ(pirate().state, State::swim);
    EXPECT_EQ(pirate().animator->currentState(), "Swim");
    EXPECT_FLOAT_EQ(body().gravityScale(), 0.4f);
    EXPECT_FLOAT_EQ(body().mass(), 1.0f);

    pirate().ComeUpToTheSurface();
    EXPECT_EQ(pirate().state, State::jump);
    EXPECT_TRUE(pirate().animator->IsTriggerSet("Jump"));
    EXPECT_FLOAT_EQ(body().gravityScale(), 1.0f);
    // Surfacing restores gravity but leaves the mass at the swimming value, not the 2.0 a
    // platformer level starts with.
    EXPECT_FLOAT_EQ(body().mass(), 1.0f);
}

TEST_F(PirateTest, StatesWithoutAnimationOnlyLog) {
    Load();
    pirate().ChangeState(State::climb);
    EXPECT_EQ(pirate().state, State::climb);
    EXPECT_TRUE(log.Contains("empty state"));
}

}  // namespace
}  // namespace game::testing
