#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "PirateScene.h"
#include "game/enemies/Skeleton.h"
#include "game/pirate/SkeletonAudio.h"
#include "game/services/GPS.h"
#include "game/shared/ITakeDamage.h"

namespace game::testing {
namespace {

// Something a blow can land on that keeps a list of what it took.
class Dummy : public engine::Behaviour, public ITakeDamage {
public:
    static constexpr const char* kTypeName = "Dummy";
    std::vector<int> blows;
    void TakeDamage(int damage) override { blows.push_back(damage); }
};

struct Draws {
    float amount;
    int roll;
    std::optional<float> bonus;  // queued only for a critical hit
};

class PirateAttackTest : public PirateScene {
protected:
    // A level with a pirate who strikes for up to 10, critically on a roll of 0 only.
    void Arm(const PirateOptions& options = {}) {
        Load(options);
        stats().damage = 10.0f;
        stats().specialDamage = 20.0f;
        stats().specialRating = 0.0f;
    }
    // A small box at a world position: a trigger unless solid, damageable when asked.
    engine::SceneObject& Box(engine::Vec2 at, bool trigger, bool damageable, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& box = engine.CreateObject("Box", parent);
        box.transform().SetPosition(at);
        if (damageable) box.AddComponent<Dummy>();
        auto& collider = box.AddComponent<engine::BoxCollider>();
        collider.SetSize({0.3f, 0.3f});
        collider.SetTrigger(trigger);
        return box;
    }
    Dummy& Target(engine::Vec2 at) { return *Box(at, true, true).GetComponent<Dummy>(); }
    engine::Vec2 PirateAt() { return pirate().transform().position(); }

    // The draws of one strike that finds its target: the strike clip, then the damage.
    void Queue(const Draws& strike) {
        engine.random().Queue(0);
        engine.random().Queue(strike.amount);
        engine.random().Queue(strike.roll);
        if (strike.bonus) engine.random().Queue(*strike.bonus);
    }
    // Presses attack and waits past the wind-up (0.2 s).
    void Swing() {
        pirate().ClickHit();
        driver.RunSeconds(0.25);
    }
    PirateAttackProcessor& attack() { return *pirate().attackProcessor; }
};

TEST_F(PirateAttackTest, StrikeDealsTheDrawnDamagePlusACriticalBonusTruncated) {
    struct Case {
        float damage;
        float luck;
        Draws strike;
        int dealt;
    };
    // specialDamage 20: a critical bonus lies in [12, 20].
    for (const Case& c : {Case{10.0f, 50.0f, {10.0f, 99, {}}, 10}, Case{10.0f, 50.0f, {5.49f, 99, {}}, 5},
                          Case{10.0f, 50.0f, {7.9f, 99, {}}, 7}, Case{150.0f, 50.0f, {-2.7f, 99, {}}, -2},
                          Case{10.0f, 0.0f, {6.0f, 0, 12.5f}, 18}, Case{10.0f, 0.0f, {6.0f, 1, {}}, 6},
                          Case{10.0f, 5.5f, {6.0f, 5, 20.0f}, 26}, Case{10.0f, 5.5f, {6.0f, 6, {}}, 6},
                          Case{10.0f, 100.0f, {6.0f, 99, 12.0f}, 18}}) {
        SCOPED_TRACE(::testing::Message() << "damage " << c.damage << ", luck " << c.luck << ", amount "
                                          << c.strike.amount << ", roll " << c.strike.roll);
        Arm();
        stats().damage = c.damage;
        stats().specialRating = c.luck;
        Dummy& target = Target(PirateAt() + engine::Vec2{0.5f, 0.0f});
        Queue(c.strike);
        Swing();
        EXPECT_EQ(engine.random().QueuedCount(), 0u);
        EXPECT_EQ(target.blows, std::vector<int>{c.dealt});
    }
}

TEST_F(PirateAttackTest, TheDamageDrawStartsAtTheFallingMinimum) {
    struct Case {
        float damage;
        float inside;  // just within the drawn range
        float outside;
    };
    // The minimum: 5.486 at 10, 15.726 near its peak at 56, -25.49 at 150; at 0.25 it
    // exceeds the damage itself (0.2747), so the range runs the other way.
    for (const Case& c : {Case{10.0f, 5.49f, 5.48f}, Case{56.0f, 15.73f, 15.72f}, Case{150.0f, -25.49f, -25.5f},
                          Case{0.25f, 0.274f, 0.275f}}) {
        SCOPED_TRACE(c.damage);
        for (bool within : {true, false}) {
            Arm();
            stats().damage = c.damage;
            Target(PirateAt() + engine::Vec2{0.5f, 0.0f});
            if (within) {
                Queue({c.inside, 99, {}});
                EXPECT_NO_THROW(Swing());
                continue;
            }
            engine.random().Queue(0);
            engine.random().Queue(c.outside);
            EXPECT_THROW(Swing(), std::logic_error);
            // The refused result stays queued; take it out for the next case.
            ASSERT_EQ(engine.random().QueuedCount(), 1u);
            engine.random().Range(c.outside, c.outside);
        }
    }
}

TEST_F(PirateAttackTest, TheCutlassStrikesTheFirstDamageableTriggerThatIsNotThePirate) {
    Arm();
    const engine::Vec2 at = PirateAt();
    Box(at + engine::Vec2{0.3f, 0.0f}, false, true);  // solid
    Box(at + engine::Vec2{0.4f, 0.0f}, true, false);  // takes no damage
    auto& own = *Box(at + engine::Vec2{0.2f, 0.0f}, true, true, &pirate().object()).GetComponent<Dummy>();
    Dummy& first = Target(at + engine::Vec2{0.6f, 0.0f});
    Dummy& second = Target(at + engine::Vec2{0.7f, 0.0f});
    Queue({8.0f, 99, {}});
    Swing();
    EXPECT_EQ(first.blows, std::vector<int>{8});
    EXPECT_TRUE(second.blows.empty());
    EXPECT_TRUE(own.blows.empty());
    EXPECT_EQ(Playing(firstSource()), "hit0");
    EXPECT_EQ(pirate().state, State::attack);
    EXPECT_EQ(pirate().animator->currentState(), "Attack");
}

TEST_F(PirateAttackTest, ASwingThatFindsFewerThanTwoCollidersOrNoTargetMisses) {
    // A ship level: no ground under the circle.
    Arm({.ship = true, .distanceToWeapon = 3.0f});
    Dummy& lone = Target(PirateAt() + engine::Vec2{3.0f, 0.0f});
    Swing();
    EXPECT_TRUE(lone.blows.empty());
    EXPECT_EQ(Playing(firstSource()), "miss0");

    // A second collider in the circle, even one of no interest, makes the same target count.
    driver.RunSeconds(1.0);
    Box(PirateAt() + engine::Vec2{3.2f, 0.0f}, false, false);
    Queue({8.0f, 99, {}});
    Swing();
    EXPECT_EQ(lone.blows, std::vector<int>{8});
    EXPECT_EQ(Playing(firstSource()), "hit0");
}

TEST_F(PirateAttackTest, ASwingAtNothingButThePirateAndTheGroundMisses) {
    Arm();
    Swing();
    EXPECT_EQ(Playing(firstSource()), "miss0");
    EXPECT_EQ(pirate().state, State::attack);
}

TEST_F(PirateAttackTest, AStruckTargetTurnsThePirateRightOnlyFromATenthToTheRight) {
    struct Case {
        float dx;
        int facing;
    };
    for (const Case& c : {Case{0.05f, -1}, Case{0.0f, -1}, Case{-0.2f, -1}, Case{0.1f, 1}, Case{0.2f, 1}}) {
        SCOPED_TRACE(c.dx);
        Arm();
        pirate().inputSystem->SetDirection(-c.facing);
        Dummy& target = Target(PirateAt() + engine::Vec2{c.dx, 0.0f});
        Queue({8.0f, 99, {}});
        Swing();
        ASSERT_EQ(target.blows.size(), 1u);
        EXPECT_EQ(pirate().inputSystem->GetDirection(), c.facing);
    }
}

TEST_F(PirateAttackTest, TheCutlassReachesToTheRightWhicheverWayThePirateFaces) {
    Arm();
    pirate().inputSystem->SetDirection(-1);
    Dummy& behind = Target(PirateAt() + engine::Vec2{-1.0f, 0.0f});
    Dummy& ahead = Target(PirateAt() + engine::Vec2{1.0f, 0.0f});
    Queue({8.0f, 99, {}});
    Swing();
    EXPECT_TRUE(behind.blows.empty());
    EXPECT_EQ(ahead.blows, std::vector<int>{8});
}

TEST_F(PirateAttackTest, TheCutlassReachesJustUnderThreeQuartersOfAUnitFromItsCentre) {
    // The circle's centre is half a unit ahead; a target's near edge, its skin of 0.01
    // included, lies 0.16 short of its centre.
    for (auto [reach, struck] : {std::pair{0.725f, true}, std::pair{0.735f, false}}) {
        SCOPED_TRACE(reach);
        Arm();
        Dummy& target = Target(PirateAt() + engine::Vec2{0.5f + 0.16f + reach, 0.0f});
        if (struck) Queue({8.0f, 99, {}});
        Swing();
        EXPECT_EQ(target.blows.size(), struck ? 1u : 0u);
    }
}

TEST_F(PirateAttackTest, AShotStrikesTheFirstThingOnTheRayInTheFacingDirection) {
    Arm({.gunDistance = 5.0f});
    const engine::Vec2 at = PirateAt();
    Dummy& right = Target(at + engine::Vec2{3.0f, 0.0f});
    Dummy& left = Target(at + engine::Vec2{-3.0f, 0.0f});
    Queue({8.0f, 99, {}});
    Swing();
    EXPECT_EQ(right.blows, std::vector<int>{8});
    EXPECT_TRUE(left.blows.empty());

    driver.RunSeconds(1.0);
    pirate().inputSystem->SetDirection(-1);
    Queue({9.0f, 99, {}});
    Swing();
    EXPECT_EQ(left.blows, std::vector<int>{9});
    EXPECT_EQ(right.blows.size(), 1u);
}

TEST_F(PirateAttackTest, AShotAtPointBlankStrikesWhatHoldsTheMuzzleButNeverThePiratesOwn) {
    Arm({.gunDistance = 5.0f});
    const engine::Vec2 muzzle = PirateAt() + engine::Vec2{0.6f, 0.0f};
    // Pressed against it: the ray starts inside its solid shape.
    auto& pressed = *Box(muzzle, false, true).GetComponent<Dummy>();
    Dummy& beyond = Target(muzzle + engine::Vec2{2.0f, 0.0f});
    Queue({8.0f, 99, {}});
    Swing();
    EXPECT_EQ(pressed.blows, std::vector<int>{8});
    EXPECT_TRUE(beyond.blows.empty());

    // A part of the pirate round the muzzle is no target: the shot goes on along the ray.
    Arm({.gunDistance = 5.0f});
    const engine::Vec2 at = PirateAt() + engine::Vec2{0.6f, 0.0f};
    auto& own = *Box(at, true, true, &pirate().object()).GetComponent<Dummy>();
    Dummy& ahead = Target(at + engine::Vec2{2.0f, 0.0f});
    Queue({9.0f, 99, {}});
    Swing();
    EXPECT_TRUE(own.blows.empty());
    EXPECT_EQ(ahead.blows, std::vector<int>{9});
}

TEST_F(PirateAttackTest, AWallStopsTheShotAndTheShotSoundsAnyway) {
    Arm({.gunDistance = 5.0f});
    const engine::Vec2 at = PirateAt();
    Box(at + engine::Vec2{2.0f, 0.0f}, false, false);
    Dummy& target = Target(at + engine::Vec2{3.0f, 0.0f});
    engine.random().Queue(1);  // the strike clip; no damage is drawn
    Swing();
    EXPECT_EQ(engine.random().QueuedCount(), 0u);
    EXPECT_TRUE(target.blows.empty());
    EXPECT_EQ(Playing(firstSource()), "hit1");

    // Out of range is no different: the strike sound, never the miss.
    Arm({.gunDistance = 1.0f});
    Dummy& far = Target(PirateAt() + engine::Vec2{3.0f, 0.0f});
    engine.random().Queue(0);
    Swing();
    EXPECT_TRUE(far.blows.empty());
    EXPECT_EQ(Playing(firstSource()), "hit0");
}

TEST_F(PirateAttackTest, AShotShowsATracerToWhereItStoppedThatFadesQuickly) {
    Arm({.gunDistance = 5.0f});
    const engine::Vec2 at = PirateAt();
    Box(at + engine::Vec2{2.0f, 0.0f}, false, false);
    pirate().ClickHit();
    driver.RunSeconds(0.22);
    engine::SceneObject* shot = engine.FindObject("Shot");
    ASSERT_NE(shot, nullptr);
    // From the muzzle (0.6 ahead) to the wall's face (1.85 ahead).
    EXPECT_NEAR(shot->transform().position().x, at.x + 0.6f, 0.01f);
    EXPECT_NEAR(shot->children().front()->transform().localScale().x, 1.25f, 0.01f);
    driver.RunSeconds(0.15);
    EXPECT_EQ(engine.FindObject("Shot"), nullptr);
}

TEST_F(PirateAttackTest, AnAttackWindsUpStrikesOnceAndRefusesPressesUntilItHasRecovered) {
    Arm();
    Dummy& target = Target(PirateAt() + engine::Vec2{0.5f, 0.0f});
    Queue({8.0f, 99, {}});
    pirate().ClickHit();
    pirate().ClickHit();  // the same frame: already running
    EXPECT_TRUE(attack().coroutineAttackRunning);
    driver.RunSeconds(0.15);
    EXPECT_TRUE(target.blows.empty());
    driver.RunSeconds(0.1);
    EXPECT_EQ(target.blows, std::vector<int>{8});

    pirate().ClickHit();  // during the recovery, which ends 0.5 s after the press
    driver.RunSeconds(0.2);
    EXPECT_TRUE(attack().coroutineAttackRunning);
    driver.RunSeconds(0.1);
    EXPECT_FALSE(attack().coroutineAttackRunning);
    EXPECT_EQ(target.blows.size(), 1u);

    Queue({9.0f, 99, {}});
    attack().ClickHit();  // the processor's own entry works the same way
    attack().ClickHit();
    driver.RunSeconds(0.25);
    EXPECT_EQ(target.blows, (std::vector<int>{8, 9}));
}

TEST_F(PirateAttackTest, AFrozenLevelHoldsTheAttackAndTheDeadPirateCannotStart) {
    Arm();
    Dummy& target = Target(PirateAt() + engine::Vec2{0.5f, 0.0f});
    pirate().ClickHit();
    engine.time().SetTimeScale(0.0f);
    driver.RunSeconds(1.0);
    EXPECT_TRUE(target.blows.empty());
    EXPECT_TRUE(attack().coroutineAttackRunning);
    engine.time().SetTimeScale(1.0f);
    Queue({8.0f, 99, {}});
    driver.RunSeconds(0.6);
    EXPECT_EQ(target.blows.size(), 1u);
    EXPECT_FALSE(attack().coroutineAttackRunning);

    stats().SetHealth(0.0f);
    pirate().ClickHit();
    EXPECT_FALSE(attack().coroutineAttackRunning);
    EXPECT_EQ(pirate().state, State::dead);
}

TEST_F(PirateAttackTest, StrikingASkeletonShowsItsBarAfterTheBlowAndAKillingBlowLeavesItHidden) {
    GPS::Bind(&engine);  // a kill reaches the leaderboard
    Arm();
    engine.RegisterTemplate("skeleton", [](engine::SceneObject& root) {
        root.AddComponent<engine::BoxCollider>().SetTrigger(true);
        root.AddComponent<engine::SpriteRenderer>();
        root.AddComponent<engine::Animator>();
        root.AddComponent<engine::AudioSource>();
        auto& audio = root.AddComponent<SkeletonAudio>();
        audio.death = Clip("crumble");
        audio.hitSound = {Clip("rattle")};
        auto& skeleton = root.AddComponent<Skeleton>();
        skeleton.maxLives = 20.0f;
        skeleton.speed = 100.0f;
    });
    // Just out of the pirate's reach, inside the cutlass's.
    engine::SceneObject& copy =
        engine.Instantiate(*engine.FindTemplate("skeleton"), PirateAt() + engine::Vec2{1.1f, 0.0f});
    engine.random().Queue(0.7f);  // its first facing refresh
    driver.RunFrames(1);
    EXPECT_FALSE(SkeletonBarShows());

    Queue({8.0f, 99, {}});
    engine.random().Queue(0.0f);  // the skeleton's guard
    Swing();
    EXPECT_FLOAT_EQ(copy.GetComponent<Skeleton>()->lives(), 12.0f);
    EXPECT_TRUE(SkeletonBarShows());
    EXPECT_FLOAT_EQ(SkeletonBarFill(), 0.6f);

    driver.RunSeconds(0.5);
    Queue({6.0f, 0, 20.0f});
    engine.random().Queue(0.0f);
    Swing();
    EXPECT_EQ(engine.random().QueuedCount(), 0u);
    EXPECT_LE(copy.GetComponent<Skeleton>()->lives(), 0.0f);
    // The death hid the bar; it stays hidden while the bones lie there and after they go.
    EXPECT_FALSE(SkeletonBarShows());
    driver.RunSeconds(5.0);
    EXPECT_FALSE(SkeletonBarShows());
}

TEST_F(PirateAttackTest, TheWeaponIsRangedExactlyWhenThePirateCarriesAGun) {
    Arm();
    EXPECT_EQ(attack().weponType, WeaponType::Melee);
    Arm({.gunDistance = 5.0f});
    EXPECT_EQ(attack().weponType, WeaponType::Ranged);
}

}  // namespace
}  // namespace game::testing
