#include <gtest/gtest.h>

#include <optional>

#include "PirateScene.h"

namespace game::testing {
namespace {

constexpr float kStep = 0.02f;

class MovementTest : public PirateScene {
protected:
    void TearDown() override { LetGoOfTheAxes(); }
    void LetGoOfTheAxes() {
        engine.input().SetAxisOverride("Horizontal", std::nullopt);
        engine.input().SetAxisOverride("Vertical", std::nullopt);
    }
    // Whole physics steps, one per frame.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kStep);
    }
    bool SoundPlays(const std::string& clip) { return Playing(firstSource()) == clip || Playing(secondSource()) == clip; }
    // Long enough for a jump or a fall from 2 units to land, short enough that the 1 s landing
    // sound still plays.
    void UntilLanded() { Steps(60); }
};

TEST_F(MovementTest, AnyRunInputRunsAtTheSameSpeedItsSignPicksTheWay) {
    for (float horizontal : {0.3f, 1.0f, -0.3f}) {
        SCOPED_TRACE(horizontal);
        Load();
        const float from = pirate().transform().position().x;
        PirateHandle::horizontal = horizontal;
        Steps(50);
        const float way = horizontal < 0.0f ? -1.0f : 1.0f;
        EXPECT_NEAR(pirate().transform().position().x - from, 3.6f * way, 1e-3f);
        EXPECT_EQ(pirate().inputSystem->GetDirection(), static_cast<int>(way));
        EXPECT_FLOAT_EQ(pirate().transform().localScale().x, way);
    }
}

TEST_F(MovementTest, OnlySolidGroundOfNoPirateCountsForAJump) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        Load({.groundIsTrigger = trigger});
        body().SetGravityScale(0.0f);  // so he stays inside the trigger
        Steps(3);
        pirate().inputSystem->Jump();
        EXPECT_EQ(pirate().state, trigger ? State::idle : State::jump);
    }
}

TEST_F(MovementTest, TheGroundCheckReachesJustUnderHalfAUnitFromHisPosition) {
    // The ground's top is at -0.5, and its box carries a skin of 0.01 that queries see.
    for (auto [reach, grounded] : {std::pair{0.455f, true}, std::pair{0.465f, false}}) {
        SCOPED_TRACE(reach);
        Load();
        // He hovers where he is put, his body clear of the ground.
        body().SetGravityScale(0.0f);
        body().SetVelocity({0.0f, 0.0f});
        pirate().transform().SetPosition({0.0f, -0.49f + reach});
        Steps(2);
        pirate().inputSystem->Jump();
        EXPECT_EQ(pirate().state, grounded ? State::jump : State::idle);
    }
}

TEST_F(MovementTest, AJumpFromTheGroundTakesTwoCallsAndLandingEndsIt) {
    Load();
    Steps(3);
    pirate().inputSystem->Jump();
    EXPECT_EQ(pirate().state, State::jump);
    EXPECT_TRUE(pirate().animator->IsTriggerSet("Jump"));
    EXPECT_EQ(Playing(firstSource()), "jump0");
    EXPECT_NEAR(body().velocity().y, 0.0f, 1e-3f);

    pirate().inputSystem->Jump();  // the take-off frame of the jump clip
    EXPECT_NEAR(body().velocity().y, 7.7f / 2.0f, 1e-3f);  // an impulse of 7.7 on mass 2
    Steps(5);
    EXPECT_GT(pirate().transform().position().y, 0.0f);

    UntilLanded();
    EXPECT_EQ(pirate().state, State::idle);
    EXPECT_EQ(pirate().animator->currentState(), "idle");
    EXPECT_TRUE(SoundPlays("landing"));
}

TEST_F(MovementTest, FallingWithoutAJumpOnlySoundsTheLanding) {
    Load({.spawnAt = {0.0f, 2.0f}});
    pirate().ChangeState(State::attack);
    UntilLanded();
    EXPECT_EQ(pirate().state, State::attack);
    EXPECT_FALSE(pirate().animator->IsTriggerSet("Landed"));
    EXPECT_TRUE(SoundPlays("landing"));
}

TEST_F(MovementTest, InWaterEveryJumpIsAStrokeWhereverHeIs) {
    Load({.spawnAt = {0.0f, 5.0f}});
    pirate().Swim();
    Steps(1);
    for (int stroke = 0; stroke < 2; ++stroke) {
        const float before = body().velocity().y;
        pirate().inputSystem->Jump();
        EXPECT_NEAR(body().velocity().y - before, 7.7f, 1e-3f);  // mass 1 in water
    }
    EXPECT_EQ(pirate().state, State::swim);
}

TEST_F(MovementTest, TheShipIsPushedByTheAxesAndCannotJump) {
    struct Case {
        float horizontal;
        float vertical;
        int faces;
        engine::Vec2 force;
    };
    for (const Case& c : {Case{0.0f, 1.0f, 1, {0.0f, 8.325f}}, Case{-1.0f, 0.0f, -1, {-13.5f, 0.0f}},
                          Case{0.5f, -0.5f, 1, {6.75f, -4.1625f}}}) {
        SCOPED_TRACE(::testing::Message() << c.horizontal << ", " << c.vertical);
        Load({.ship = true});
        engine.input().SetAxisOverride("Horizontal", c.horizontal);
        engine.input().SetAxisOverride("Vertical", c.vertical);
        pirate().inputSystem->Jump();
        Steps(1);
        EXPECT_EQ(pirate().state, State::idle);
        EXPECT_FLOAT_EQ(PirateHandle::horizontal, c.horizontal);
        EXPECT_FLOAT_EQ(PirateHandle::vertical, c.vertical);
        EXPECT_EQ(pirate().inputSystem->GetDirection(), c.faces);
        // One step of the force on mass 0.8, then drag 1.8; no gravity in a ship level.
        const engine::Vec2 expected = c.force * (kStep / 0.8f) / (1.0f + kStep * 1.8f);
        EXPECT_NEAR(body().velocity().x, expected.x, 1e-4f);
        EXPECT_NEAR(body().velocity().y, expected.y, 1e-4f);
        LetGoOfTheAxes();  // before the next level's first steps
    }
}

}  // namespace
}  // namespace game::testing
