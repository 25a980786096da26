/*
 * Breaks, drops and rolls the props of a level against a live pirate and checks what each costs or
 * pays him. Small builders put a vase, banana, rock or skeleton into the running level, and blows
 * go through the same damage interface the pirate's attack uses. The random queue fixes each draw
 * and also checks its range, while weak references show when an object is really gone. A test must
 * call Load before it uses a builder, and must queue a draw just before the event that takes it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PirateScene.h"
#include "engine/data/FieldTraits.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/ParticleEmitter.h"
#include "game/enemies/Banana.h"
#include "game/enemies/Damageable.h"
#include "game/enemies/Rock.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/Vase.h"
#include "game/enemies/moveableSkeleton.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPS.h"

namespace game::testing {
namespace {

// A platformer level with the pirate standing at (0, -0.1); props are added to the running
// level as its scenes would have them, their settings written by their registered names.
class PropsTest : public PirateScene {
protected:
    void SetUp() override {
        GPS::Bind(&engine);
        // Marked as initialized without a sign-in, because achievement increments are dropped
        // until this flag is set.
        GPS::isInitialized = true;
        engine.games().SetReportListener([this](const std::string& op, const std::string& id, double value) {
            if (op == "increment") increments.push_back(id + ":" + std::to_string(static_cast<int>(value)));
        });
    }

    template <class T>
    static void Setting(T& component, const char* field, const nlohmann::json& value) {
        // The setting is looked up by name and used at once, so the name must be one registered
        // for T.
        engine::FindSetting(engine::TypeOf<T>(), field)->Set(component, value, nullptr);
    }

    // A blow as the pirate's attack lands it: on whatever takes damage on the struck object.
    static void Strike(engine::SceneObject& object, int damage) {
        // The lookup is by interface, so one helper serves the plain prop, the vase and the banana
        // alike.
        object.GetComponent<ITakeDamage>()->TakeDamage(damage);
    }

    // A hurt flash swaps in a flat shader, so the shader's look tells whether the sprite is
    // flashing now.
    static bool Flat(const engine::SpriteRenderer& sprite) {
        return sprite.material.shader->look() == engine::Shader::Look::Flat;
    }

    engine::SceneObject& MakeVase(int maxHealth) {
        engine::SceneObject& vase = engine.CreateObject("Vase");
        vase.transform().SetPosition({3.0f, 0.0f});
        vase.AddComponent<engine::BoxCollider>();
        // The order of the children matters: the tests reach the picture as child 0 and the shards
        // as child 1.
        vase.CreateChild("Picture").AddComponent<engine::SpriteRenderer>();
        auto& shards = vase.CreateChild("Shards").AddComponent<engine::ParticleEmitter>();
        shards.playOnCreate = false;
        shards.looping = false;
        // With no steady rate and no looping, the burst is the sole source of particles, so the
        // count is 0 before the vase breaks and exactly 8 after.
        shards.rate = 0.0f;
        shards.burst = 8;
        Setting(vase.AddComponent<Vase>(), "maxHealth", maxHealth);
        // The frame runs after the settings are written, so the component starts with the health
        // given here.
        driver.RunFrames(1);
        return vase;
    }

    // Hangs from a hinge at (3, 2) until it is knocked down.
    engine::SceneObject& MakeBanana(int heal) {
        engine::SceneObject& banana = engine.CreateObject("Banana");
        banana.transform().SetPosition({3.0f, 2.0f});
        banana.AddComponent<engine::Body>();
        banana.AddComponent<engine::CircleCollider>().SetRadius(0.2f);
        // The anchor is the banana's own position, so it hangs still until the hinge is switched
        // off.
        banana.AddComponent<engine::HingeJoint>().SetConnectedAnchor({3.0f, 2.0f});
        banana.AddComponent<engine::SpriteRenderer>();
        banana.CreateChild("Fall").AddComponent<engine::AudioSource>().clip = Clip("fall");
        auto& prop = banana.AddComponent<Banana>();
        // One point of health, so a single blow of 1 knocks it down.
        Setting(prop, "maxHealth", 1);
        Setting(prop, "heal", heal);
        driver.RunFrames(1);
        return banana;
    }

    // Weightless and touching through its trigger alone, so its speed at every contact is the
    // one given.
    engine::SceneObject& MakeRock(engine::Vec2 at, engine::Vec2 velocity) {
        engine::SceneObject& rock = engine.CreateObject("Rock");
        rock.transform().SetPosition(at);
        auto& body = rock.AddComponent<engine::Body>();
        body.SetGravityScale(0.0f);
        body.SetVelocity(velocity);
        auto& reach = rock.AddComponent<engine::CircleCollider>();
        reach.SetRadius(0.35f);
        reach.SetTrigger(true);
        rock.AddComponent<Rock>();
        // No frame is run here, unlike in the other builders: the rock may touch its target in the
        // very next one, and the caller must first queue the damage draw.
        return rock;
    }

    // Its trigger, 0.6 wide, on its own object.
    Skeleton& MakeSkeleton(engine::Vec2 at) {
        engine::SceneObject& object = engine.CreateObject("Skeleton");
        object.transform().SetPosition(at);
        auto& reach = object.AddComponent<engine::BoxCollider>();
        reach.SetSize({0.6f, 1.0f});
        reach.SetTrigger(true);
        object.AddComponent<engine::SpriteRenderer>();
        auto& skeleton = object.AddComponent<Skeleton>();
        skeleton.maxLives = 100.0f;
        driver.RunFrames(1);  // its start draws its first facing refresh
        return skeleton;
    }

    std::vector<std::string> increments;  // "id:steps", as the games service was told
};

// Mending is not capped at maxHealth: a blow of -2 lifts 3 to 5, so 4 more leaves 1 and the prop
// stands, while 5 brings it to 0 and breaks it. A prop that starts at 0 or -1 still waits for a
// blow before it breaks.
TEST_F(PropsTest, APropBreaksWhenItsHealthReachesZeroAndEveryBlowFlashes) {
    struct Case {
        int maxHealth;
        std::vector<int> blows;
        bool broken;
    };
    // No protection; a negative blow mends; a prop of no health breaks on a blow of 0.
    for (const Case& c : {Case{3, {2}, false}, Case{3, {2, 1}, true}, Case{3, {-2, 4}, false}, Case{3, {-2, 5}, true},
                          Case{0, {0}, true}, Case{-1, {0}, true}}) {
        SCOPED_TRACE(::testing::Message() << "maxHealth " << c.maxHealth << ", last blow " << c.blows.back());
        Load();
        engine::SceneObject& prop = engine.CreateObject("Prop");
        prop.AddComponent<engine::SpriteRenderer>();
        Setting(prop.AddComponent<Damageable>(), "maxHealth", c.maxHealth);
        driver.RunFrames(1);
        // The reference turns empty once the object is destroyed, which a plain reference could
        // not show.
        engine::Ref<engine::SceneObject> kept = prop;
        for (int blow : c.blows) {
            Strike(prop, blow);
            // This can still read a broken prop, because destruction waits for the end of the
            // frame.
            EXPECT_TRUE(Flat(*prop.GetComponent<engine::SpriteRenderer>()));
        }
        driver.RunFrames(1);
        EXPECT_EQ(!kept, c.broken);  // a plain prop goes at once
        if (kept) {
            driver.RunSeconds(0.1);
            EXPECT_FALSE(Flat(*kept->GetComponent<engine::SpriteRenderer>()));
        }
    }
}

TEST_F(PropsTest, AVaseShattersPaysItsPrizeOnceAndGoesTwoSecondsLater) {
    Load();
    engine::SceneObject& vase = MakeVase(3);
    engine::Ref<engine::SceneObject> kept = vase;
    auto& picture = *vase.children()[0]->GetComponent<engine::SpriteRenderer>();
    auto& shards = *vase.children()[1]->GetComponent<engine::ParticleEmitter>();

    Strike(vase, 2);
    EXPECT_EQ(pirate().cash(), 0);
    EXPECT_TRUE(picture.enabled());
    EXPECT_EQ(shards.particleCount(), 0);

    Strike(vase, 1);
    // No prize was set, so 6 is the vase's own default. The first blow left 1 of 3 health and paid
    // nothing.
    EXPECT_EQ(pirate().cash(), 6);
    EXPECT_FALSE(picture.enabled());
    EXPECT_EQ(shards.particleCount(), 8);

    // Its colliders are still there; a blow in that time changes nothing.
    driver.RunSeconds(1.0);
    // The late blow must not pay again, flash, or restart the clock: the vase is still there 1.9 s
    // after it broke and gone by 2.05 s, counted from the blow that broke it.
    Strike(vase, 5);
    EXPECT_FALSE(Flat(picture));
    EXPECT_EQ(pirate().cash(), 6);
    driver.RunSeconds(0.9);
    EXPECT_TRUE(kept);
    driver.RunSeconds(0.15);
    EXPECT_FALSE(kept);
}

TEST_F(PropsTest, APrizeAddsToTheCoinsAlreadyCarried) {
    Load();
    pirate().SetCash(10);
    engine::SceneObject& vase = MakeVase(1);
    // Written after the vase has started, so this also shows that the prize is read when the vase
    // breaks: 10 + 4 = 14.
    Setting(*vase.GetComponent<Vase>(), "prize", 4);
    Strike(vase, 1);
    EXPECT_EQ(pirate().cash(), 14);
    EXPECT_EQ(CoinsShown(), "14") << "the HUD's counter";
}

TEST_F(PropsTest, ABananaFallsAndHealsBelowItsBoundWithoutTheRumSound) {
    struct Case {
        int heal;
        int drawn;  // from [heal / 3 + 1, heal)
    };
    // The lower bound uses whole division. A heal of 2 gives 2 / 3 + 1 = 1, so 1 is the one
    // possible draw; a heal of 9 gives 4, so the draws run from 4 to 8 and both ends are tried.
    for (const Case& c : {Case{2, 1}, Case{9, 4}, Case{9, 8}}) {
        SCOPED_TRACE(::testing::Message() << "heal " << c.heal << ", drawn " << c.drawn);
        Load();
        stats().SetHealth(50.0f);
        driver.RunSeconds(0.15);  // past the hurt flash
        // Cleared each round, so that the single entry expected below comes from this banana.
        increments.clear();
        engine::SceneObject& banana = MakeBanana(c.heal);
        engine::Ref<engine::SceneObject> kept = banana;
        engine.random().Queue(c.drawn);

        Strike(banana, 1);
        EXPECT_EQ(engine.random().QueuedCount(), 0u);
        EXPECT_FLOAT_EQ(stats().health(), 50.0f + static_cast<float>(c.drawn));
        // The healing itself is silent on the pirate's source; the sound heard is the banana's
        // own, on its child.
        EXPECT_EQ(Playing(firstSource()), "");
        EXPECT_EQ(Playing(*banana.children()[0]->GetComponent<engine::AudioSource>()), "fall");
        EXPECT_EQ(increments, std::vector<std::string>{GPGSIds::achievement_tippler + ":1"});
        EXPECT_FALSE(banana.GetComponent<engine::HingeJoint>()->enabled());

        // Down it goes; a blow on the way heals nothing more.
        driver.RunSeconds(0.5);
        EXPECT_LT(banana.transform().position().y, 1.5f);
        Strike(banana, 1);
        EXPECT_FLOAT_EQ(stats().health(), 50.0f + static_cast<float>(c.drawn));
        EXPECT_EQ(increments.size(), 1u);
        // Together with the 0.5 s above this makes 2.05 s since the blow that felled it.
        driver.RunSeconds(1.55);
        EXPECT_FALSE(kept);
    }
}

TEST_F(PropsTest, TheHealIsDrawnFromAThirdOfItsBoundUpToTheBound) {
    struct Case {
        int heal;
        int outside;
    };
    for (const Case& c : {Case{9, 3}, Case{9, 9}, Case{2, 0}, Case{2, 2}}) {
        SCOPED_TRACE(::testing::Message() << "heal " << c.heal << ", drawn " << c.outside);
        Load();
        engine::SceneObject& banana = MakeBanana(c.heal);
        engine.random().Queue(c.outside);
        // The queue refuses a value outside the range asked for, so the throw pins down the range
        // itself: for 9, both 3 and 9 lie outside [4, 9); for 2, both 0 and 2 lie outside [1, 2).
        EXPECT_THROW(Strike(banana, 1), std::logic_error);
    }
}

// Each axis has its own limit, above 2 sideways or above 0.5 up or down, in either direction. A
// velocity of (-2, 0.5) has a total speed of about 2.06 and still does no harm, since neither part
// exceeds its limit.
TEST_F(PropsTest, ARockHurtsThePirateOrASkeletonOnlyWhenFast) {
    struct Case {
        engine::Vec2 velocity;
        bool hurts;
    };
    const Case cases[] = {{{0.0f, -0.6f}, true}, {{0.0f, 0.6f}, true},   {{2.1f, 0.0f}, true},   {{-2.1f, 0.0f}, true},
                          {{1.9f, -0.4f}, false}, {{-2.0f, 0.5f}, false}, {{0.0f, 0.0f}, false}};
    for (bool onSkeleton : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << (onSkeleton ? "skeleton" : "pirate") << ", velocity " << c.velocity.x
                                              << ", " << c.velocity.y);
            Load();
            // Made in both rounds but placed 5 units off, so that a rock dropped on the pirate
            // cannot touch it.
            Skeleton& skeleton = MakeSkeleton({5.0f, -0.1f});
            const engine::Vec2 target = onSkeleton ? skeleton.transform().position() : pirate().transform().position();
            MakeRock(target + engine::Vec2{0.0f, 0.7f}, c.velocity);
            // No protection on either side takes anything off the draw.
            const int damage = onSkeleton ? 24 : 17;  // from [15, 25) and [8, 18)
            // A slow rock must draw nothing, so nothing is queued for it and the health left at
            // 100 is the proof.
            if (c.hurts) engine.random().Queue(damage);
            driver.RunFrames(2);
            EXPECT_EQ(engine.random().QueuedCount(), 0u);
            const float left = onSkeleton ? skeleton.lives() : stats().health();
            EXPECT_FLOAT_EQ(left, c.hurts ? 100.0f - static_cast<float>(damage) : 100.0f);
        }
    }
}

TEST_F(PropsTest, ARollingRockStrikesAtEachContactAndLeavesPropsAlone) {
    Load();
    Skeleton& skeleton = MakeSkeleton({1.5f, -0.1f});
    engine::SceneObject& vase = MakeVase(1);  // at (3, 0), in the rock's way
    // Made last, because the two builders above each run a frame and the rock would already be
    // rolling. At 3 units a second it touches the skeleton's trigger near x = 0.85, after about
    // 0.15 s.
    MakeRock({0.4f, -0.1f}, {3.0f, 0.0f});
    engine.random().Queue(17);
    driver.RunFrames(2);
    EXPECT_FLOAT_EQ(stats().health(), 83.0f);
    EXPECT_FLOAT_EQ(skeleton.lives(), 100.0f);

    engine.random().Queue(24);
    // Covers about 2.7 units, which takes the rock past the skeleton and onto the vase. With a
    // single point of health the vase would break and pay at any blow.
    driver.RunSeconds(0.9);
    EXPECT_FLOAT_EQ(skeleton.lives(), 76.0f);
    EXPECT_FLOAT_EQ(stats().health(), 83.0f);
    EXPECT_EQ(engine.random().QueuedCount(), 0u);
    EXPECT_TRUE(vase.children()[0]->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_EQ(pirate().cash(), 0);
}

TEST_F(PropsTest, TheTrapReleasesItsRockOnceAndOnlyForThePirate) {
    Load();
    engine::SceneObject& rock = engine.CreateObject("Boulder");
    rock.transform().SetPosition({8.0f, 3.0f});
    auto& rockBody = rock.AddComponent<engine::Body>();
    rockBody.SetMass(1.0f);
    // Weightless, so any velocity it shows comes from the trap; with a mass of 1 the push reads
    // directly as speed.
    rockBody.SetGravityScale(0.0f);
    rock.AddComponent<engine::CircleCollider>();
    engine::SceneObject& trap = engine.CreateObject("Trap");
    trap.transform().SetPosition({5.0f, 0.0f});
    auto& zone = trap.AddComponent<engine::BoxCollider>();
    zone.SetSize({1.0f, 2.0f});
    zone.SetTrigger(true);
    trap.AddComponent<moveableSkeleton>().rock = rock;
    engine::SceneObject& crate = engine.CreateObject("Crate");
    // Starts above the trap in the same column, so its fall takes it through the trigger.
    crate.transform().SetPosition({5.0f, 3.0f});
    crate.AddComponent<engine::Body>();
    crate.AddComponent<engine::CircleCollider>().SetRadius(0.3f);
    driver.RunFrames(1);

    // A crate falls through the trigger: nothing moves.
    driver.RunSeconds(1.0);
    EXPECT_EQ(trap.transform().position(), (engine::Vec2{5.0f, 0.0f}));
    EXPECT_EQ(rockBody.velocity(), (engine::Vec2{}));
    engine.Destroy(crate);

    pirate().transform().SetPosition({5.0f, -0.1f});
    driver.RunFrames(1);
    // Nudged by one physics step's delta; pushed left and down.
    EXPECT_FLOAT_EQ(trap.transform().position().x, 5.02f);
    EXPECT_FLOAT_EQ(rockBody.velocity().x, -1.0f);
    EXPECT_FLOAT_EQ(rockBody.velocity().y, -1.0f);

    // The boulder is stopped and the pirate leaves and enters again. A second release would show
    // as a new velocity or another nudge of the trap.
    rockBody.SetVelocity({});
    pirate().transform().SetPosition({0.0f, -0.1f});
    driver.RunFrames(2);
    pirate().transform().SetPosition({5.0f, -0.1f});
    driver.RunFrames(2);
    EXPECT_FLOAT_EQ(trap.transform().position().x, 5.02f);
    EXPECT_EQ(rockBody.velocity(), (engine::Vec2{}));
}

}  // namespace
}  // namespace game::testing
