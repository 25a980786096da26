/*
 * Puts skeletons beside a standing pirate and checks how they face, follow, strike, take blows and
 * die. Each one is copied from a template made for its setup, placed relative to the pirate and
 * started for one frame. From then on the random queue scripts the fight: a strike takes its draws
 * in a fixed order, and the number left over tells whether a strike took place. Moving a skeleton
 * in or out of reach needs whole frames for contact to register, so tests use the helper for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "LevelScene.h"
#include "PirateScene.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "game/enemies/Skeleton.h"
#include "game/pirate/PirateStats.h"
#include "game/pirate/SkeletonAudio.h"
#include "game/shared/SavedKeys.h"

namespace game::testing {
namespace {

// Tests name just the fields they change, and designated initializers must keep the order declared
// here.
struct SkeletonSetup {
    engine::Vec2 offset{0.0f, 0.0f};  // from the pirate; (0, 0) puts the pirate inside its trigger
    // Also the skeleton's full bar: the HUD shows its lives divided by this.
    float maxLives = 10.0f;
    float protecton = 0.0f;
    float damage = 10.0f;
    // The wait between strikes in seconds, not a walking pace: at 0.5 the first strike falls
    // between 0.4 and 0.6 s after contact. Walking goes at 0.5 units a second whatever stands
    // here.
    float speed = 1.0f;
    // Starts to follow after its first touch and goes on once the pirate is out of reach; the flag
    // below makes it follow from the outset.
    bool doFollowAfterDetect = false;
    bool doFollowAfterStart = false;
    bool flipped = false;  // the sprite's flip before the first facing refresh
};

// Out of reach above the pirate: no contact, and a pirate below it.
constexpr engine::Vec2 kAbove{0.0f, 3.0f};

// A level with the pirate standing at the origin, and skeletons copied from templates as the
// spawner copies them, so only registered settings reach them.
class SkeletonTest : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        AddLevel("map0");
        Load("map0");
        engine.RegisterTemplate("bones", [](engine::SceneObject& root) {
            auto& burst = root.AddComponent<engine::ParticleEmitter>();
            burst.looping = false;
            burst.burst = 12;
        });
    }

    // Its first facing refresh is queued at the longest, 2 s after it starts, so a test that
    // is over before then has no facing draw in the way of its own queued draws.
    Skeleton& Spawn(const SkeletonSetup& setup) {
        // Each spawn registers its own template, so the name must be new each time.
        const std::string name = "skeleton" + std::to_string(spawned_++);
        engine::SceneObject* bones = const_cast<engine::SceneObject*>(engine.FindTemplate("bones"));
        engine.RegisterTemplate(name, [setup, bones](engine::SceneObject& root) {
            // Kinematic: it stays where the test puts it, and its moves wake what it leaves.
            root.AddComponent<engine::Body>().SetBodyType(engine::BodyType::Kinematic);
            root.AddComponent<engine::BoxCollider>().SetTrigger(true);
            // A second collider, on a child, so that death has to switch off more than the one on
            // the root.
            root.CreateChild("Feet").AddComponent<engine::CircleCollider>().SetRadius(0.2f);
            root.AddComponent<engine::SpriteRenderer>().flipX = setup.flipped;
            root.AddComponent<engine::Animator>().controller = Controller();
            root.AddComponent<engine::AudioSource>();
            auto& audio = root.AddComponent<SkeletonAudio>();
            audio.death = Clip("crumble");
            // One clip only, so the strike's draw of a clip can give no index but 0.
            audio.hitSound = {Clip("rattle")};
            auto& skeleton = root.AddComponent<Skeleton>();
            skeleton.bonesParticles = bones;
            skeleton.maxLives = setup.maxLives;
            skeleton.protecton = setup.protecton;
            skeleton.damage = setup.damage;
            skeleton.speed = setup.speed;
            skeleton.doFollowAfterDetect = setup.doFollowAfterDetect;
            skeleton.doFollowAfterStart = setup.doFollowAfterStart;
        });
        // Must be queued before the copy starts, since starting takes it. The check below makes
        // sure it is gone; left in the queue, it would be handed to the first strike and shift
        // every later draw.
        engine.random().Queue(0.7f);
        engine::SceneObject& copy = engine.Instantiate(*engine.FindTemplate(name), PirateAt() + setup.offset);
        driver.RunFrames(1);
        EXPECT_EQ(engine.random().QueuedCount(), 0u);
        return *copy.GetComponent<Skeleton>();
    }

    // Whole frames, so contact news arrive.
    void MoveTo(Skeleton& skeleton, engine::Vec2 offset) {
        skeleton.transform().SetPosition(PirateAt() + offset);
        // Contact starts and ends as physics runs, so the new position has no effect on the fight
        // until these frames have passed.
        driver.RunFrames(2);
    }

    // One strike that lands: the roll, the clip, the amount and the pirate's own guard draw.
    void QueueStrike(int roll, float amount) {
        // The order is the order in which the strike draws, and the types count as well: whole
        // numbers for the roll and the clip, floats for the amount and the guard. The guard of 0
        // lets the full amount through.
        engine.random().Queue(roll);
        engine.random().Queue(0);
        engine.random().Queue(amount);
        engine.random().Queue(0.0f);
    }

    engine::Vec2 PirateAt() { return pirate().transform().position(); }
    float PirateHealth() { return pirate().stats->health(); }
    bool BarShows() { return Object("SkeletonBar").activeSelf(); }

private:
    static std::shared_ptr<const engine::AnimatorController> Controller() {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->name = "skeleton";
        // The states have no clips; the tests read nothing but the name of the current one.
        for (const char* state : {"idle", "attack"}) controller->states.push_back({state, nullptr, ""});
        return controller;
    }

    int spawned_ = 0;
};

TEST_F(SkeletonTest, FacesThePirateWithABiasTowardsItsLeftAndShowsItLate) {
    struct Case {
        float pirateToTheRight;
        bool flipped;  // the art faces left unflipped
    };
    // The turning point lies between 0.2 and 0.4 to the right, not at 0: a pirate 0.2 to the right
    // still makes it face left.
    for (const Case& c : {Case{0.2f, false}, Case{0.4f, true}, Case{-2.0f, false}, Case{2.0f, true}}) {
        SCOPED_TRACE(c.pirateToTheRight);
        // Starts with the wrong flip, so that the refresh has something to change and its moment
        // can be seen.
        Skeleton& skeleton = Spawn({.offset = {-c.pirateToTheRight, kAbove.y}, .flipped = !c.flipped});
        auto* sprite = skeleton.GetComponent<engine::SpriteRenderer>();
        // Just short of the 2 s refresh; the next 0.1 s carries it past.
        driver.RunSeconds(1.95);
        EXPECT_EQ(sprite->flipX, !c.flipped);
        driver.RunSeconds(0.1);
        EXPECT_EQ(sprite->flipX, c.flipped);
        engine.Destroy(skeleton.object());
        driver.RunFrames(1);
    }
}

TEST_F(SkeletonTest, ApproachesWhileAtLeast1_3AwayAndOnlyWhenItFollows) {
    ASSERT_EQ(PirateAt().x, 0.0f);  // so the distances below are exact
    struct Case {
        float pirateToTheRight;
        bool followFromStart;
        float step;  // along x; one physics step of 0.5 units a second
    };
    // One step is 0.5 units a second times 0.02 s, or 0.01. From 1.3 that leads to 1.29, which is
    // too near to go on, as the third row confirms by starting there.
    for (const Case& c : {Case{1.3f, true, 0.01f}, Case{-1.3f, true, -0.01f}, Case{1.29f, true, 0.0f},
                          Case{2.0f, false, 0.0f}}) {
        SCOPED_TRACE(c.pirateToTheRight);
        const engine::Vec2 offset{-c.pirateToTheRight, kAbove.y};
        const engine::Vec2 from = PirateAt() + offset;
        Skeleton& skeleton = Spawn({.offset = offset, .doFollowAfterStart = c.followFromStart});
        // Time for about 25 physics steps, so a shift of exactly one step shows that it stopped by
        // itself.
        driver.RunSeconds(0.5);
        // One step brings it inside 1.3, where it stands; it sinks towards the lower pirate as it goes.
        EXPECT_NEAR(skeleton.transform().position().x - from.x, c.step, 1e-5f);
        EXPECT_NEAR(skeleton.transform().position().y - from.y, -std::abs(c.step), 1e-5f);
        engine.Destroy(skeleton.object());
        driver.RunFrames(1);
    }
}

TEST_F(SkeletonTest, FollowsAfterDetectionOnlyOnceTouchedAndKeepsFollowing) {
    const engine::Vec2 away{-3.0f, kAbove.y};
    Skeleton& skeleton = Spawn({.offset = away, .doFollowAfterDetect = true});
    // Not touched yet, so it must stay where it was put.
    driver.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(skeleton.transform().position().x, PirateAt().x + away.x);

    MoveTo(skeleton, {0.0f, 0.0f});
    MoveTo(skeleton, away);
    driver.RunSeconds(0.5);
    // At 0.5 units a second it covers about 0.25 in this time, hence the margin of 0.2.
    EXPECT_GT(skeleton.transform().position().x, PirateAt().x + away.x + 0.2f);
}

TEST_F(SkeletonTest, StrikesLandOnRollsOfTwoOrMoreAndTruncateTheAmount) {
    Skeleton& skeleton = Spawn({.damage = 10.0f, .speed = 0.125f});
    // A strike of damage 10 is drawn in [5.59, 10]; 7.9 deals 7.
    int landed = 0;
    // Nine rolls in mixed order: 0 and 1 miss and the other seven land. A miss takes its roll and
    // nothing else, so queueing more for it would spoil the draws of the next strike.
    for (int roll : {2, 0, 8, 1, 3, 4, 5, 6, 7}) {
        if (roll < 2) {
            engine.random().Queue(roll);
            continue;
        }
        QueueStrike(roll, 7.9f);
        ++landed;
    }
    // Nine periods of a little over 0.125 s (whole frames), and not yet a tenth.
    driver.RunSeconds(1.25);
    EXPECT_EQ(engine.random().QueuedCount(), 0u);
    EXPECT_EQ(landed, 7);
    // Seven strikes of 7 cost 49 and leave 51. Without truncation each would cost 7.9.
    EXPECT_FLOAT_EQ(PirateHealth(), 100.0f - 7 * 7.0f);
    EXPECT_EQ(Playing(*skeleton.GetComponent<engine::AudioSource>()), "rattle");
    EXPECT_EQ(skeleton.GetComponent<engine::Animator>()->currentState(), "attack");
}

TEST_F(SkeletonTest, LeavingStopsTheLoopAndComingBackStartsItWithAFullWait) {
    Skeleton& skeleton = Spawn({.speed = 0.5f});
    QueueStrike(8, 7.9f);
    driver.RunSeconds(0.4);
    // All four draws are still there, so not even the roll is made before the wait is over.
    EXPECT_EQ(engine.random().QueuedCount(), 4u);
    driver.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(PirateHealth(), 93.0f);

    MoveTo(skeleton, kAbove);
    // These four stay queued while it is away and serve the strike after its return, which is why
    // none are added below.
    QueueStrike(8, 7.9f);
    driver.RunSeconds(0.6);
    EXPECT_EQ(engine.random().QueuedCount(), 4u);

    MoveTo(skeleton, {0.0f, 0.0f});
    // A wait carried over from before would end sooner; the untouched queue shows that it began
    // again at contact.
    driver.RunSeconds(0.4);
    EXPECT_EQ(engine.random().QueuedCount(), 4u);
    driver.RunSeconds(0.2);
    EXPECT_EQ(engine.random().QueuedCount(), 0u);
    EXPECT_FLOAT_EQ(PirateHealth(), 86.0f);
}

// The pirate's fall takes his collider out of the trigger while the strike is still under way.
TEST_F(SkeletonTest, AStrikeThatKillsThePirateEndsTheFight) {
    Spawn({.speed = 0.5f});
    // The strike deals 7, more than the 5 he has left.
    pirate().stats->SetHealth(5.0f);
    QueueStrike(8, 7.9f);
    driver.RunSeconds(0.6);
    EXPECT_EQ(pirate().state, State::dead);
    // A roll that would land if the loop were still running; it must stay in the queue.
    engine.random().Queue(8);
    driver.RunSeconds(0.6);
    EXPECT_EQ(engine.random().QueuedCount(), 1u);
}

TEST_F(SkeletonTest, ContactShowsItsRemainingLivesOnTheHudAndLeavingHidesThem) {
    Skeleton& skeleton = Spawn({.offset = kAbove, .maxLives = 10.0f});
    // Set while out of contact, so the loss alone does not bring up the bar. On contact it fills
    // to 4 / 10 = 0.4.
    skeleton.SetLives(4.0f);
    EXPECT_FALSE(BarShows());

    MoveTo(skeleton, {0.0f, 0.0f});
    EXPECT_TRUE(BarShows());
    EXPECT_FLOAT_EQ(Component<engine::UiImage>("EnemyFill").fillAmount, 0.4f);
    MoveTo(skeleton, kAbove);
    EXPECT_FALSE(BarShows());
}

TEST_F(SkeletonTest, ProtectionReducesABlowAndABlowItSwallowsStillCostsOneToFour) {
    struct Case {
        int blow;
        float protecton;
        float guard;  // drawn in [0.3, 1] times protecton
        int chip;     // 0: no chip is drawn
        float lives;
    };
    Skeleton& skeleton = Spawn({.offset = kAbove, .maxLives = 20.0f});
    // A guard smaller than the blow is simply taken off, fractions included: 5 - 4.5 = 0.5 leaves
    // 19.5. Once the guard equals or exceeds the blow, a second draw decides the cost instead: 4
    // leaves 16 and 1 leaves 19.
    for (const Case& c : {Case{5, 10.0f, 3.0f, 0, 18.0f}, Case{5, 10.0f, 4.5f, 0, 19.5f},
                          Case{5, 10.0f, 5.0f, 4, 16.0f}, Case{5, 10.0f, 10.0f, 1, 19.0f},
                          Case{8, 0.0f, 0.0f, 0, 12.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.blow << " against " << c.protecton << ", guard " << c.guard);
        skeleton.protecton = c.protecton;
        skeleton.SetLives(20.0f);
        // The guard is drawn even when protecton is 0, so a value must be queued for that row too.
        engine.random().Queue(c.guard);
        if (c.chip > 0) engine.random().Queue(c.chip);
        skeleton.TakeDamage(c.blow);
        EXPECT_EQ(engine.random().QueuedCount(), 0u);
        EXPECT_FLOAT_EQ(skeleton.lives(), c.lives);
    }
}

// The new lives are compared with the old: 10 to 9 flashes, while 9 to 10 does not.
TEST_F(SkeletonTest, OnlyALossFlashesTheSprite) {
    Skeleton& skeleton = Spawn({.offset = kAbove, .maxLives = 10.0f});
    auto flashing = [&] {
        return skeleton.GetComponent<engine::SpriteRenderer>()->material.shader->look() == engine::Shader::Look::Flat;
    };
    skeleton.SetLives(9.0f);
    EXPECT_TRUE(flashing());
    driver.RunSeconds(0.2);
    EXPECT_FALSE(flashing());
    skeleton.SetLives(10.0f);
    EXPECT_FALSE(flashing());
}

TEST_F(SkeletonTest, DeathAtExactlyNoLivesCountsTheKillReportsItAndRemovesTheSkeleton4SecondsLater) {
    engine.prefs().SetInt(SavedKeys::kSkeletonsKilled, 6);
    Skeleton& skeleton = Spawn({.maxLives = 5.0f, .flipped = true});
    // Held weakly, so that the test can tell when the skeleton is removed.
    engine::Ref<engine::SceneObject> body = skeleton.object();
    EXPECT_TRUE(BarShows());
    reports.clear();

    engine.random().Queue(0.0f);
    // Leaves 1 of 5 lives, so neither the sprite nor the saved count may change yet. The next blow
    // brings the lives to exactly 0, which is enough to die.
    skeleton.TakeDamage(4);
    EXPECT_TRUE(skeleton.GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_EQ(engine.prefs().GetInt(SavedKeys::kSkeletonsKilled), 6);

    engine.random().Queue(0.0f);
    skeleton.TakeDamage(1);
    EXPECT_FLOAT_EQ(skeleton.lives(), 0.0f);
    EXPECT_EQ(engine.prefs().GetInt(SavedKeys::kSkeletonsKilled), 7);
    // The order is checked as well. The score is the new total, 6 + 1 = 7, while the achievements
    // go up by single steps.
    EXPECT_EQ(reports, (std::vector<std::string>{"increment achievement_boatswain 1",
                                                 "increment achievement_quartermaster 1",
                                                 "score leaderboard_top_killers 7"}));
    // Death hides the bar by itself; neither of the two has moved away.
    EXPECT_FALSE(BarShows());
    EXPECT_EQ(Playing(*skeleton.GetComponent<engine::AudioSource>()), "crumble");
    auto* sprite = skeleton.GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(sprite->enabled());
    // It was spawned flipped and its facing refresh is not due yet, so death must have reset the
    // flip.
    EXPECT_FALSE(sprite->flipX);
    for (auto* collider : skeleton.object().GetComponentsInChildren<engine::Collider>(true))
        EXPECT_FALSE(collider->enabled());

    engine::Ref<engine::ParticleEmitter> bones = skeleton.object().GetComponentInChildren<engine::ParticleEmitter>();
    ASSERT_TRUE(bones);
    // The bones are a child of the skeleton, so they lie where it fell and are removed along with
    // it.
    EXPECT_EQ(bones->object().parent(), body.Get());
    EXPECT_EQ(bones->transform().position(), body->transform().position());
    driver.RunFrames(1);
    EXPECT_GT(bones->particleCount(), 0);

    // The attack loop is over: the pirate takes nothing more while it lies there.
    driver.RunSeconds(3.85);
    EXPECT_TRUE(body);
    EXPECT_FLOAT_EQ(PirateHealth(), 100.0f);
    driver.RunSeconds(0.2);
    EXPECT_FALSE(body);
    EXPECT_FALSE(bones);
}

TEST_F(SkeletonTest, TheKillCountStaysInPlaysRangeAndStopsAtTheLimit) {
    struct Case {
        int stored;
        int counted;
    };
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    // A stored negative counts as 0, so the kill makes it 1. At the maximum the count stays put,
    // because adding 1 would overflow the integer; one below it still goes up.
    for (const Case& c : {Case{kMax, kMax}, Case{kMax - 1, kMax}, Case{-5, 1}, Case{std::numeric_limits<int32_t>::min(), 1}}) {
        SCOPED_TRACE(c.stored);
        engine.prefs().SetInt(SavedKeys::kSkeletonsKilled, c.stored);
        Skeleton& skeleton = Spawn({.offset = kAbove, .maxLives = 1.0f});
        // The last report is read below, so those of the round before are cleared.
        reports.clear();
        engine.random().Queue(0.0f);
        skeleton.TakeDamage(5);
        EXPECT_EQ(engine.prefs().GetInt(SavedKeys::kSkeletonsKilled), c.counted);
        EXPECT_EQ(reports.back(), "score leaderboard_top_killers " + std::to_string(c.counted));
    }
}

TEST_F(SkeletonTest, ASkeletonUnderfootIsNoGround) {
    for (bool isSkeleton : {true, false}) {
        SCOPED_TRACE(isSkeleton ? "skeleton" : "crate");
        // Off the level's ground, standing on a box whose top is at his feet.
        pirate().transform().SetPosition({30.0f, -0.1f});
        // No ground lies below him here, so without this he would fall before the contact is made.
        pirate().rigidbody2d->SetGravityScale(0.0f);
        pirate().ChangeState(State::idle);
        engine::SceneObject* under = nullptr;
        if (isSkeleton) {
            // 0.9 below the pirate at -0.1 is -1.0, the height of the crate in the other round, so
            // the two differ in kind and not in place.
            under = &Spawn({.offset = {0.0f, -0.9f}}).object();
        } else {
            under = &engine.CreateObject("Crate");
            under->transform().SetPosition({30.0f, -1.0f});
        }
        // A solid box 1 high centred at -1.0 has its top at -0.5. On the skeleton it comes in
        // addition to the trigger, so there really is something to stand on.
        under->AddComponent<engine::BoxCollider>().SetSize({2.0f, 1.0f});
        driver.RunFrames(3);
        pirate().inputSystem->Jump();
        // A jump needs ground: refused, it leaves him idle, and the crate proves that the same box
        // would have allowed it.
        EXPECT_EQ(pirate().state, isSkeleton ? State::idle : State::jump);
        engine.Destroy(*under);
        driver.RunFrames(1);
    }
}

}  // namespace
}  // namespace game::testing
