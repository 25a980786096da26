/*
 * Exercises the chest, rum, barrel, stairs, fish and water of a level through the contacts that
 * physics reports. A test loads a level, builds an object with one of the Make helpers, runs a few
 * frames so the contact is noticed, then reads coins, health, velocity, sounds or animator states.
 * Objects are placed on the pirate to meet him at once, or around x = 20 to stay clear of him.
 * Where a result depends on chance, it is queued before the frames that draw it, in the order of
 * drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PirateScene.h"
#include "engine/render/ParticleEmitter.h"
#include "game/world/Barrel.h"
#include "game/world/CameraScript.h"
#include "game/world/Chest.h"
#include "game/world/Fish.h"
#include "game/world/Rum.h"
#include "game/world/Stairs.h"
#include "game/world/WaterPhysics.h"

namespace game::testing {
namespace {

// A platformer level with the pirate standing at (0, -0.1), his body a circle of 0.4 there.
// Objects are added to the running level as its scenes have them; each stands on its own
// trigger, touched by whatever of the pirate's reaches its place.
class PickupsTest : public PirateScene {
protected:
    // The pirate's circle of 0.4 is centred 0.1 below this point, so a zone of radius 0.3 placed
    // here overlaps it at once.
    static constexpr engine::Vec2 kAtBody{0.0f, 0.0f};
    // The pirate's -0.1 plus the 4 by which his extra trigger is raised. A zone of radius 0.3 here
    // reaches down to 3.6, while his body ends at 0.3.
    static constexpr engine::Vec2 kAtTrigger{0.0f, 3.9f};  // 4 above his feet, out of his body's reach

    // A trigger of the pirate's own, on a child without a body, high above his body.
    void GivePirateATrigger() {
        engine::SceneObject& reach = pirate().object().CreateChild("Reach");
        reach.transform().SetLocalPosition({0.0f, 4.0f});
        auto& trigger = reach.AddComponent<engine::CircleCollider>();
        trigger.SetRadius(0.3f);
        trigger.SetTrigger(true);
        driver.RunFrames(2);
    }

    // The common base of the objects below: a named object with a circular trigger on its root.
    // The helpers add the behaviour afterwards, so the trigger already exists when the behaviour
    // is created.
    engine::SceneObject& MakeZone(const std::string& name, engine::Vec2 at, float radius = 0.3f) {
        engine::SceneObject& zone = engine.CreateObject(name);
        zone.transform().SetPosition(at);
        auto& trigger = zone.AddComponent<engine::CircleCollider>();
        trigger.SetRadius(radius);
        trigger.SetTrigger(true);
        return zone;
    }

    static engine::ParticleEmitter& AddBurst(engine::SceneObject& parent, const std::string& name) {
        auto& emitter = parent.CreateChild(name).AddComponent<engine::ParticleEmitter>();
        // Silent until the object under test starts it, so any emission a test sees was caused by
        // that object.
        emitter.playOnCreate = false;
        emitter.rate = 5.0f;
        emitter.burst = 6;
        return emitter;
    }

    // Two bare states are enough, since the tests ask only which state the animator is in. The
    // action name has to match the one the component plays, such as "Open" for the lid.
    static std::shared_ptr<const engine::AnimatorController> Controller(const char* rest, const char* action) {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->states = {{rest, nullptr, ""}, {action, nullptr, ""}};
        return controller;
    }

    // The order of the children matters: the chest's test takes the burst as child 0 and the lid
    // as child 1.
    Chest& MakeChest(int cash, engine::Vec2 at) {
        engine::SceneObject& object = MakeZone("Chest", at);
        object.AddComponent<engine::AudioSource>().clip = Clip("creak");
        AddBurst(object, "Burst");
        engine::SceneObject& lid = object.CreateChild("Lid");
        lid.AddComponent<engine::SpriteRenderer>();
        lid.AddComponent<engine::Animator>().controller = Controller("Closed", "Open");
        auto& chest = object.AddComponent<Chest>();
        chest.cash = cash;
        return chest;
    }

    Rum& MakeRum(engine::Vec2 at) { return MakeZone("Rum", at).AddComponent<Rum>(); }

    WaterPhysics& MakeWater(engine::Vec2 at, float radius = 0.3f) {
        engine::SceneObject& object = MakeZone("Water", at, radius);
        object.AddComponent<engine::AudioSource>();
        auto& water = object.AddComponent<WaterPhysics>();
        // Two different clips, so a test can tell entering the water from leaving it by the sound
        // that plays.
        water.inSound = Clip("splash");
        water.outSound = Clip("drip");
        return water;
    }

    // Weightless, so only the shove and what the test sets move it.
    Barrel& MakeBarrel(engine::Vec2 at) {
        engine::SceneObject& object = MakeZone("Barrel", at);
        object.AddComponent<engine::Body>().SetGravityScale(0.0f);
        AddBurst(object, "Dust");
        return object.AddComponent<Barrel>();
    }

    Stairs& MakeStairs(engine::Vec2 at, float radius = 0.3f) { return MakeZone("Stairs", at, radius).AddComponent<Stairs>(); }

    // Without an animator the fish still swims and turns but does not bite, which the table of
    // fish cases relies on.
    Fish& MakeFish(engine::Vec2 at, bool withAnimator = true) {
        engine::SceneObject& object = MakeZone("Fish", at);
        object.AddComponent<engine::SpriteRenderer>();
        if (withAnimator) object.AddComponent<engine::Animator>().controller = Controller("Swim", "Bite");
        return object.AddComponent<Fish>();
    }

    // A weightless body, so it can touch the fish's trigger where both stand.
    engine::SceneObject& MakeBound(const std::string& tag, engine::Vec2 at) {
        // With the tag "Untagged" the same object serves as a plain collider, for the fish cases
        // and as the crate on the stairs.
        engine::SceneObject& bound = MakeZone("Bound", at);
        bound.SetTag(tag);
        bound.AddComponent<engine::Body>().SetGravityScale(0.0f);
        return bound;
    }

    // Takes the pirate out of every zone and back.
    void StepOutAndBackIn() {
        // His place is saved first and restored exactly, so whatever he falls in between does not
        // matter. The frames after each move let physics notice first the leaving and then the new
        // contact.
        const engine::Vec2 at = pirate().transform().position();
        pirate().transform().SetPosition(at + engine::Vec2{0.0f, 20.0f});
        driver.RunFrames(2);
        pirate().transform().SetPosition(at);
        driver.RunFrames(2);
    }
};

// ---- Chest

TEST_F(PickupsTest, TheTreasureDrawRunsFromThirtyPercentLessToTwentyFivePercentMoreExcluded) {
    struct Case {
        int cash;
        int least;
        int beyond;  // the first amount it never pays
    };
    // The limits fit margins that are cut to whole coins before they are applied. For cash 10, 30
    // percent is 3 and 25 percent is 2.5, cut to 2, so the draw runs from 7 to 11. For cash 4 the
    // margins are 1.2 and 1, giving 3 to 4.
    for (const Case& c : {Case{100, 70, 125}, Case{10, 7, 12}, Case{4, 3, 5}}) {
        SCOPED_TRACE(::testing::Message() << "cash " << c.cash);
        Load();
        // Far from the pirate, so no contact opens it and the only draws are those of the direct
        // calls below.
        Chest& chest = MakeChest(c.cash, {20.0f, 0.0f});
        // A queued result outside the draw's range is refused: the bounds are exactly these.
        for (int amount : {c.least, c.beyond - 1}) {
            engine.random().Queue(amount);
            EXPECT_EQ(chest.CaculateTreasureCount(), amount);
        }
        for (int amount : {c.least - 1, c.beyond}) {
            engine.random().Queue(amount);
            EXPECT_THROW(chest.CaculateTreasureCount(), std::logic_error) << amount;
            engine.random() = engine::Random();  // drops the refused result
        }
    }
    Load();
    // Up to 3 coins both margins are below one coin (0.9 and 0.75 for cash 3) and vanish, so the
    // amount is certain and no result needs queueing.
    for (int cash = 0; cash <= 3; ++cash) {
        Chest& chest = MakeChest(cash, {20.0f, 0.0f});
        EXPECT_EQ(chest.CaculateTreasureCount(), cash) << "both bounds are the cash itself";
    }
}

TEST_F(PickupsTest, AChestOpensOnceAndAddsItsTreasureToTheCoinsCarried) {
    Load();
    pirate().SetCash(5);
    Chest& chest = MakeChest(100, kAtBody);
    engine::ParticleEmitter& burst = *chest.object().children()[0]->GetComponent<engine::ParticleEmitter>();
    engine::Animator& lid = *chest.object().children()[1]->GetComponent<engine::Animator>();
    // 88 lies within the 70 to 124 that a chest of 100 can pay; with the 5 coins already carried
    // it makes 93.
    engine.random().Queue(88);
    driver.RunFrames(2);

    EXPECT_EQ(pirate().cash(), 93);
    EXPECT_EQ(CoinsShown(), "93") << "the HUD's counter";
    EXPECT_EQ(burst.particleCount(), 6);
    EXPECT_EQ(Playing(*chest.GetComponent<engine::AudioSource>()), "creak");
    EXPECT_TRUE(lid.IsInState("Open"));
    EXPECT_FALSE(chest.GetComponent<engine::CircleCollider>()->enabled());

    // Its contact is off: coming again opens nothing and draws nothing.
    lid.Play("Closed");
    // The lid was closed by hand just before, so a second opening would show as the lid being back
    // in "Open".
    StepOutAndBackIn();
    EXPECT_EQ(pirate().cash(), 93);
    EXPECT_TRUE(lid.IsInState("Closed"));
    EXPECT_TRUE(chest.object().activeSelf()) << "an open chest stays";
}

// ---- Rum

TEST_F(PickupsTest, ABottleHealsOnceWithTheDrinkingSoundAndGoesHalfASecondLater) {
    Load();
    stats().SetHealth(40.0f);
    driver.RunSeconds(0.15);  // past the hurt flash
    Rum& rum = MakeRum(kAtBody);
    rum.heal = 25;
    // A reference that turns false once the object is destroyed, so the test can ask whether the
    // bottle is gone without touching a dead object.
    engine::Ref<engine::SceneObject> bottle = rum.object();
    driver.RunFrames(2);
    EXPECT_FLOAT_EQ(stats().health(), 65.0f);
    EXPECT_EQ(Playing(firstSource()), "drinking");

    StepOutAndBackIn();
    EXPECT_FLOAT_EQ(stats().health(), 65.0f) << "an emptied bottle heals no more";
    EXPECT_TRUE(bottle) << "and is not hidden meanwhile";

    // The frames run since the drink and these 0.45 s together pass the half second, whereas the
    // check just above still falls short of it.
    driver.RunSeconds(0.45);
    EXPECT_FALSE(bottle);
}

// ---- Which of the pirate's colliders count

TEST_F(PickupsTest, OnlyTheBarrelTheStairsAndTheFishAnswerThePiratesTriggerCollider) {
    struct Case {
        const char* object;
        // The returned check may hold a reference to the object it placed, so it must be called
        // before the next Load replaces the level.
        std::function<std::function<bool()>(engine::Vec2)> make;  // places it; returns "it acted"
        bool answersTrigger;
    };
    const Case cases[] = {
        {"chest", [this](engine::Vec2 at) {
             MakeChest(10, at);
             return [this] { return pirate().cash() > 0; };
         }, false},
        {"rum", [this](engine::Vec2 at) {
             MakeRum(at);
             return [this] { return stats().health() > 50.0f; };
         }, false},
        {"water", [this](engine::Vec2 at) {
             MakeWater(at);
             return [this] { return pirate().state == State::swim; };
         }, false},
        {"barrel", [this](engine::Vec2 at) {
             Barrel& barrel = MakeBarrel(at);
             // Either sign will do: the flag that the barrel was shoved, or a speed to the right.
             return [&barrel] { return barrel.isMoved || barrel.rigidbody2d->velocity().x > 0.0f; };
         }, true},
        {"stairs", [this](engine::Vec2 at) {
             Stairs& stairs = MakeStairs(at);
             return [&stairs] { return stairs.isCollided; };
         }, true},
        {"fish", [this](engine::Vec2 at) {
             MakeFish(at);
             return [this] { return stats().health() < 50.0f; };
         }, true},
    };
    for (const Case& c : cases) {
        for (bool byTrigger : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.object << (byTrigger ? ", the pirate's trigger" : ", his body"));
            Load();
            // Given in both rounds. In the body round the object stands near the origin, out of
            // reach of this raised trigger, so only his body can touch it.
            GivePirateATrigger();
            // Half health leaves room both ways: the rum shows as more than 50, the fish's bite as
            // less.
            stats().SetHealth(50.0f);
            auto acted = c.make(byTrigger ? kAtTrigger : kAtBody);
            driver.RunFrames(3);
            // Contact with his body must work for all six objects; contact with his trigger only
            // where the table says so.
            EXPECT_EQ(acted(), !byTrigger || c.answersTrigger);
        }
    }
}

// ---- Barrel

TEST_F(PickupsTest, ABarrelIsShovedTowardPlusXFromEitherSide) {
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(::testing::Message() << "barrel on the " << (side < 0 ? "left" : "right"));
        Load();
        // At 0.55 to the side the circles of 0.3 and 0.4 overlap, as their centres are about 0.56
        // apart and they touch from 0.7. The shove goes right even for the barrel on his left, so
        // its direction does not come from where the two stand.
        Barrel& barrel = MakeBarrel({0.55f * side, 0.0f});
        driver.RunFrames(4);
        EXPECT_GT(barrel.rigidbody2d->velocity().x, 0.0f);
        EXPECT_FLOAT_EQ(barrel.rigidbody2d->velocity().y, 0.0f);
    }
}

TEST_F(PickupsTest, ABarrelsDustStopsAtTheFirstStepItIsNoLongerMovingRight) {
    // Zero belongs with the stopped cases: the dust goes on only while the speed is above 0.
    for (float speed : {1.0f, 0.0f, -0.5f}) {
        SCOPED_TRACE(::testing::Message() << "speed " << speed);
        Load();
        Barrel& barrel = MakeBarrel({20.0f, 0.0f});
        // Already rolling when the pirate meets it, so the shove's own step cannot stop it.
        barrel.GetComponent<engine::Body>()->SetVelocity({1.0f, 0.0f});
        barrel.transform().SetPosition(kAtBody);
        driver.RunFrames(2);
        engine::ParticleEmitter& dust = *barrel.object().GetComponentInChildren<engine::ParticleEmitter>();
        // Without these checks the cases of 0 and -0.5 would also pass for a barrel that had never
        // been shoved.
        ASSERT_TRUE(barrel.isMoved);
        ASSERT_TRUE(dust.isEmitting());

        barrel.rigidbody2d->SetVelocity({speed, 0.0f});
        driver.RunFrames(2);
        EXPECT_EQ(dust.isEmitting(), speed > 0.0f);
        EXPECT_EQ(barrel.isMoved, speed > 0.0f);
    }
}

// ---- Stairs

TEST_F(PickupsTest, StairsAddATenthOfTheRunInputAlongTheDiagonalEveryStep) {
    for (float input : {1.0f, -1.0f, 0.0f}) {
        SCOPED_TRACE(::testing::Message() << "input " << input);
        // Ground, gravity and drag are all taken away, so the change in velocity is the push of
        // the stairs alone.
        Load({.ground = false});
        body().SetGravityScale(0.0f);
        body().SetLinearDrag(0.0f);
        // Wide enough that the pirate is still inside after the pushes of all the frames below.
        Stairs& stairs = MakeStairs(kAtBody, 5.0f);
        driver.RunFrames(2);
        ASSERT_TRUE(stairs.isCollided);
        EXPECT_EQ(stairs.coll.Get(), &body());

        PirateHandle::horizontal = input;
        // Cleared after the frames that established the contact, and the time is noted right
        // after, so the sum starts from zero.
        body().SetVelocity({});
        const double from = engine.time().time();
        driver.RunFrames(6);
        // Frames and physics steps need not match one to one, so the steps are counted from the
        // time that passed, not taken to be 6.
        const float steps = static_cast<float>(std::round((engine.time().time() - from) / engine::Time::kFixedDelta));
        // An impulse of a tenth of the input on each axis, divided by his mass: at mass 2 and full
        // input that is 0.05 a step. A negative input pushes down and to the left by as much.
        const float perStep = 0.1f * input / body().mass();
        EXPECT_NEAR(body().velocity().x, steps * perStep, 1e-4f);
        EXPECT_NEAR(body().velocity().y, steps * perStep, 1e-4f);
    }
}

// The stairs hold a single flag, not a count of who is inside, so one collider leaving clears it
// for the pirate too.
TEST_F(PickupsTest, AnyColliderLeavingTheStairsEndsTheCarrying) {
    Load({.ground = false});
    body().SetGravityScale(0.0f);
    Stairs& stairs = MakeStairs(kAtBody, 1.0f);
    engine::SceneObject& crate = MakeBound("Untagged", {0.5f, 0.0f});
    driver.RunFrames(2);
    ASSERT_TRUE(stairs.isCollided);

    // The crate leaves; the pirate is still inside.
    crate.transform().SetPosition({30.0f, 0.0f});
    driver.RunFrames(2);
    EXPECT_FALSE(stairs.isCollided);
    // Input is given only now, so that stairs still carrying him would show as an upward speed.
    PirateHandle::horizontal = 1.0f;
    body().SetVelocity({});
    driver.RunFrames(3);
    EXPECT_FLOAT_EQ(body().velocity().y, 0.0f) << "nothing carries him";
    EXPECT_EQ(stairs.coll.Get(), &body()) << "the body is kept";
}

// ---- Fish

TEST_F(PickupsTest, AFishSwimsOneUnitASecondAlongItsDirection) {
    Load();
    Fish& fish = MakeFish({20.0f, 3.0f});
    fish.dir = -1;
    const double from = engine.time().time();
    driver.RunSeconds(1.0);
    // The time that really passed is used rather than the 1.0 asked for, since a run of whole
    // frames may not add up to it exactly.
    const auto swum = static_cast<float>(engine.time().time() - from);
    EXPECT_NEAR(fish.transform().position().x, 20.0f - swum, 1e-3f);
    EXPECT_FLOAT_EQ(fish.transform().position().y, 3.0f);
}

// On a contact the fish may first bite and then makes one draw for turning: 4 turns it, lower
// values do not. A bound tagged "FishCollider" turns it whatever the draw. The bite needs both the
// pirate and an animator, and it is independent of the turn, so the pirate with draw 4 gets both.
TEST_F(PickupsTest, AFishTurnsOnOneDrawInFiveOrAtABoundAndBitesOnlyWithAnAnimator) {
    struct Case {
        const char* meets;
        std::string tag;  // of a bound; empty: the pirate's body
        bool withAnimator;
        int turnDraw;
        bool turns;
        bool bites;
    };
    const Case cases[] = {
        {"a plain collider, draw 3", "Untagged", true, 3, false, false},
        {"a plain collider, draw 4", "Untagged", true, 4, true, false},
        {"a bound, draw 0", "FishCollider", true, 0, true, false},
        {"the pirate, draw 1", "", true, 1, false, true},
        {"the pirate, draw 4", "", true, 4, true, true},
        {"the pirate, no animator", "", false, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meets);
        Load();
        // The bound cases take place far from the pirate, so that he adds no contact, and no
        // draws, of his own.
        const engine::Vec2 at = c.tag.empty() ? kAtBody : engine::Vec2{20.0f, 3.0f};
        Fish& fish = MakeFish(at, c.withAnimator);
        if (c.bites) {
            // The bite's two draws come before the turn's, so they have to be queued first. With
            // no protection the full 14 comes off, leaving 86 of 100.
            engine.random().Queue(14);    // the bite, before protection
            engine.random().Queue(0.0f);  // the protection drawn
        }
        engine.random().Queue(c.turnDraw);
        if (!c.tag.empty()) MakeBound(c.tag, at);
        driver.RunFrames(2);

        // An empty queue shows that the turn was drawn in every case, even where the bound decides
        // the matter.
        EXPECT_EQ(engine.random().QueuedCount(), 0u);
        // A fish starts with direction 1, so a single turn gives -1, and the sprite is flipped
        // along with it.
        EXPECT_EQ(fish.dir, c.turns ? -1 : 1);
        EXPECT_EQ(fish.GetComponent<engine::SpriteRenderer>()->flipX, c.turns);
        EXPECT_FLOAT_EQ(stats().health(), c.bites ? 86.0f : 100.0f);
        if (c.withAnimator) {
            EXPECT_EQ(fish.GetComponent<engine::Animator>()->IsInState("Bite"), c.bites);
        }
    }
}

// ---- Water

TEST_F(PickupsTest, WaterMakesThePirateSwimWithASplashAndBringsHimUpWithTheOtherSound) {
    Load();
    WaterPhysics& water = MakeWater(kAtBody);
    driver.RunFrames(2);
    EXPECT_EQ(pirate().state, State::swim);
    EXPECT_FLOAT_EQ(body().gravityScale(), 0.4f);
    EXPECT_EQ(Playing(*water.audioS), "splash");

    // The water is moved, not the pirate, so he leaves it without any movement of his own that
    // could change his state.
    water.transform().SetPosition({30.0f, 0.0f});
    driver.RunFrames(2);
    // He comes up in the jump state and with his ordinary gravity of 1 back, instead of the 0.4 he
    // had while swimming.
    EXPECT_EQ(pirate().state, State::jump);
    EXPECT_FLOAT_EQ(body().gravityScale(), 1.0f);
    EXPECT_EQ(Playing(*water.audioS), "drip");
}

TEST_F(PickupsTest, TheCamerasAmbientParticlesRestWhileThePirateIsInTheWater) {
    Load();
    engine::SceneObject& camera = engine.CreateObject("Camera");
    // Switched off, as on a camera that another follower moves: it still marks the camera.
    camera.AddComponent<CameraScript>().SetEnabled(false);
    // The emitter hangs two levels below the camera, so a search of the direct children alone
    // would miss it.
    engine::SceneObject& holder = camera.CreateChild("Holder");
    holder.CreateChild("Spray").AddComponent<engine::ParticleEmitter>();
    engine::ParticleEmitter& spray = *camera.GetComponentInChildren<engine::ParticleEmitter>();
    driver.RunFrames(2);
    // The particles have to be running beforehand, or finding them stopped in the water would
    // prove nothing.
    ASSERT_TRUE(spray.isEmitting());

    WaterPhysics& water = MakeWater(kAtBody);
    driver.RunFrames(2);
    EXPECT_FALSE(spray.isEmitting());
    water.transform().SetPosition({30.0f, 0.0f});
    driver.RunFrames(2);
    EXPECT_TRUE(spray.isEmitting());
}

TEST_F(PickupsTest, APirateWhoDiesInTheWaterStaysDead) {
    Load();
    WaterPhysics& water = MakeWater(kAtBody);
    driver.RunFrames(2);
    ASSERT_EQ(pirate().state, State::swim);

    stats().SetHealth(0.0f);  // death switches his body's collider off, which the water hears as leaving
    // Frames enough for the death to switch the collider off and for the water to hear of it.
    // Handled as an ordinary exit, that would put him in the jump state, restore gravity 1 and
    // play "drip"; the checks below rule out all three.
    driver.RunFrames(3);
    EXPECT_EQ(pirate().state, State::dead);
    EXPECT_FLOAT_EQ(body().gravityScale(), 0.4f);
    EXPECT_EQ(Playing(*water.audioS), "splash") << "no coming-up sound";
}

}  // namespace
}  // namespace game::testing
