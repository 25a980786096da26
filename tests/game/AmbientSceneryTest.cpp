/*
 * Moves decorative objects forward on a simulated clock and checks what they show, sound and leave
 * behind. Tests build their objects in code, let time or frames pass and read the result off the
 * components. Where chance is involved, the draws are queued on the engine's cosmetic random
 * source beforehand, in the order the components take them: wait, animation, then a call if one is
 * due. A queued count of zero at the end proves that each expected draw really happened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PirateScene.h"
#include "engine/render/Sprite.h"
#include "game/world/AnimatedObject.h"
#include "game/world/Bird.h"
#include "game/world/DestroyParticles.h"
#include "game/world/LevelTypeFilters.h"
#include "game/world/Water2DScript.h"
#include "game/world/WaterReflectableScript.h"

namespace game::testing {
namespace {

// States "rest" (the default) and "anim0" to "anim<count - 1>".
std::shared_ptr<const engine::AnimatorController> Animations(int count) {
    // The tests compare currentState() with these names, so the numbering has to start at 0: a
    // count of 3 gives anim0, anim1 and anim2, matching draws of 0, 1 and 2.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({"rest", nullptr, ""});
    for (int i = 0; i < count; ++i) controller->states.push_back({"anim" + std::to_string(i), nullptr, ""});
    return controller;
}

// Carries nothing but a name, which is how the reflection test tells pictures apart; two calls
// with the same name still give two separate sprites.
std::shared_ptr<const engine::Sprite> Picture(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// Scenery around a pirate standing at the origin of a platformer level (or floating in a ship level).
class AmbientSceneryTest : public PirateScene {
protected:
    // A gull with three idle animations and two calls, its look on a child; its zone covers
    // the pirate unless put elsewhere.
    Bird& MakeBird(engine::Vec2 at = {0.0f, 0.0f}) {
        engine::SceneObject& gull = engine.CreateObject("Gull");
        gull.transform().SetPosition(at);
        auto& zone = gull.AddComponent<engine::BoxCollider>();
        // Around the origin this reaches 1.5 units each way and covers the pirate; with the gull
        // at x = 20 it begins at 18.5 and misses him.
        zone.SetSize({3.0f, 3.0f});
        zone.SetTrigger(true);
        gull.AddComponent<engine::AudioSource>();
        engine::SceneObject& look = gull.CreateChild("Look");
        look.AddComponent<engine::SpriteRenderer>();
        look.AddComponent<engine::Animator>().controller = Animations(3);
        // Added last, so that the zone, the voice and the look are already in place whenever the
        // bird searches for them.
        Bird& bird = gull.AddComponent<Bird>();
        // Has to agree with the count given to Animations above, or a draw could name a state that
        // the controller lacks.
        bird.animationsCount = 3;
        bird.sound = {Clip("call0"), Clip("call1")};
        return bird;
    }
    // The animator sits on the child, hence the search below the bird; the result is dereferenced
    // unchecked, so this suits only birds from MakeBird.
    static engine::Animator& AnimatorOf(Bird& bird) { return *bird.object().GetComponentInChildren<engine::Animator>(); }
    static engine::AudioSource& VoiceOf(Bird& bird) { return *bird.GetComponent<engine::AudioSource>(); }
    void Seconds(double seconds) { driver.RunSeconds(seconds); }
};

TEST_F(AmbientSceneryTest, ABirdCallsOnlyOnAnimationOneInsideItsZone) {
    struct Case {
        const char* name;
        int drawn;
        bool inZone;
        const char* heard;
    };
    const Case cases[] = {
        {"animation 1 in the zone", 1, true, "call1"},
        {"animation 1 outside", 1, false, ""},
        {"animation 0 in the zone", 0, true, ""},
        {"animation 2 in the zone", 2, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        Bird& bird = MakeBird(c.inZone ? engine::Vec2{0.0f, 0.0f} : engine::Vec2{20.0f, 0.0f});
        engine.cosmeticRandom().Queue(2);        // seconds to wait: the shortest
        engine.cosmeticRandom().Queue(c.drawn);  // the animation
        // A call is drawn only for animation 1 with the pirate in the zone. Queueing one for the
        // silent cases would leave it untaken and fail the count at the end.
        if (*c.heard) engine.cosmeticRandom().Queue(1);  // the call
        // The checks at 1.9 s and 2.1 s enclose the end of the 2 s wait.
        Seconds(1.9);
        EXPECT_EQ("rest", AnimatorOf(bird).currentState());
        Seconds(0.2);
        EXPECT_EQ("anim" + std::to_string(c.drawn), AnimatorOf(bird).currentState());
        EXPECT_EQ(c.heard, Playing(VoiceOf(bird)));
        EXPECT_EQ(0u, engine.cosmeticRandom().QueuedCount());
    }
}

TEST_F(AmbientSceneryTest, LeavingTheZoneSilencesTheNextCallNotTheOneHeard) {
    Load();
    Bird& bird = MakeBird();
    // Wait 2 s, animation 1, call 0; wait 2 s, animation 1; then the next wait, which a call
    // drawn out of turn would take (and, being of another range, refuse).
    for (int draw : {2, 1, 0, 2, 1, 2}) engine.cosmeticRandom().Queue(draw);
    Seconds(2.1);
    EXPECT_EQ("call0", Playing(VoiceOf(bird)));

    // At 2.1 s the call from 2.0 s is still sounding, and moving the gull takes its zone off the
    // pirate.
    bird.transform().SetPosition({20.0f, 0.0f});
    Seconds(0.5);
    EXPECT_EQ("call0", Playing(VoiceOf(bird)));  // a call of 1 s plays out
    // This reaches 4.1 s, just past the second animation at 4.0 s. A call started there would last
    // 1 s and still be heard now.
    Seconds(1.5);
    EXPECT_EQ("", Playing(VoiceOf(bird)));
    // Shows that the second animation 1 did come up, so the silence is due to the zone and not to
    // a missing turn.
    EXPECT_EQ(0u, engine.cosmeticRandom().QueuedCount());
}

TEST_F(AmbientSceneryTest, ADecorationWithOneAnimationAlwaysPlaysTheFirstAfterFiveToFifteenSeconds) {
    Load();
    engine::SceneObject& crab = engine.CreateObject("Crab");
    crab.AddComponent<engine::SpriteRenderer>();
    auto& animator = crab.AddComponent<engine::Animator>();
    animator.controller = Animations(1);
    crab.AddComponent<AnimatedObject>().animationsCount = 1;
    // Pairs of wait and animation. Even with a single animation an index is drawn, so the zeros
    // must be queued too.
    for (int turn : {15, 0, 5, 0}) engine.cosmeticRandom().Queue(turn);
    Seconds(14.9);
    EXPECT_EQ("rest", animator.currentState());
    Seconds(0.2);
    EXPECT_EQ("anim0", animator.currentState());
    // Without this the last check would pass on the state left over from the first turn.
    animator.Play("rest");
    // The second wait counts from the turn at 15 s, so it ends at 20 s; the clock now stands at
    // 20.1 s.
    Seconds(5.0);
    EXPECT_EQ("anim0", animator.currentState());
    EXPECT_EQ(0u, engine.cosmeticRandom().QueuedCount());
}

TEST_F(AmbientSceneryTest, AnEffectRemovesItselfAfterTwoSeconds) {
    Load();
    // A Ref turns false once its object is destroyed, which a plain reference could not tell.
    engine::Ref<engine::SceneObject> puff = &engine.CreateObject("Puff");
    puff->AddComponent<DestroyParticles>();
    Seconds(1.95);
    EXPECT_TRUE(puff);
    Seconds(0.1);
    EXPECT_FALSE(puff);
}

TEST_F(AmbientSceneryTest, LevelTypeFiltersKeepOnlyWhatFitsTheLevel) {
    for (bool ship : {false, true}) {
        SCOPED_TRACE(ship ? "ship level" : "platformer level");
        Load({.ship = ship});
        engine::Ref<engine::SceneObject> sand = &engine.CreateObject("Sand");
        sand->AddComponent<DisableForShip>();
        engine::Ref<engine::SceneObject> buoy = &engine.CreateObject("Buoy");
        buoy->AddComponent<DisableForPlatphormer>();
        driver.RunFrames(1);
        EXPECT_EQ(!ship, static_cast<bool>(sand));
        EXPECT_EQ(ship, static_cast<bool>(buoy));
    }
}

// A level with two water surfaces: the level switches the first off as it starts.
TEST_F(AmbientSceneryTest, TheLevelSwitchesTheFirstWaterSurfaceOffAndTheOtherScrolls) {
    engine.RegisterScene("pool", [](engine::SceneTree& e) {
        e.CreateObject("Level").AddComponent<LevelController>();
        for (const char* name : {"Far", "Near"}) {
            engine::SceneObject& surface = e.CreateObject(name);
            surface.AddComponent<engine::SpriteRenderer>().material.repeat = true;
            surface.AddComponent<Water2DScript>();
        }
    });
    engine.LoadSceneNow("pool");
    // Sixty frames make one second, long enough for the surface left on to scroll by 0.01.
    driver.RunFrames(60);
    // The argument lets the search find switched-off objects as well; Far was created first, so it
    // is the one returned.
    const auto& far = *engine.FindFirst<Water2DScript>(true);
    EXPECT_FALSE(far.object().activeSelf());
    EXPECT_EQ(engine::Vec2(0.0f, 0.0f), far.GetComponent<engine::SpriteRenderer>()->material.mainTextureOffset);
    engine::SceneObject& near = *engine.FindObject("Near");
    const engine::Vec2 offset = near.GetComponent<engine::SpriteRenderer>()->material.mainTextureOffset;
    EXPECT_NEAR(0.01f, offset.x, 1e-6f);  // one second at the default speed
    EXPECT_EQ(0.0f, offset.y);
}

TEST_F(AmbientSceneryTest, AReflectionMirrorsTheSourceOrKeepsItsFixedSprite) {
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed sprite" : "mirrored sprite");
        Load();
        engine::SceneObject& palm = engine.CreateObject("Palm");
        auto& source = palm.AddComponent<engine::SpriteRenderer>();
        source.sprite = Picture("sway0");
        // Adding the component builds the reflection child at once: it is read below before any
        // frame has run.
        auto& reflectable = palm.AddComponent<WaterReflectableScript>();
        if (fixed) reflectable.sprite = Picture("still");
        engine::SceneObject& reflection = *palm.children().back();
        EXPECT_EQ("Water Reflect", reflection.name());
        EXPECT_EQ(engine::Vec2(0.0f, -0.25f), reflection.transform().localPosition());
        EXPECT_EQ(-180.0f, reflection.transform().localRotation());
        auto& mirror = *reflection.GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ("Default", mirror.sortingLayer);
        EXPECT_EQ(-5, mirror.order);

        // The second pass changes picture, flip and colour together, so a mirror that copied its
        // source only once would fail. With a fixed sprite the flip and colour must still follow.
        for (const char* frame : {"sway0", "sway1"}) {
            source.sprite = Picture(frame);
            source.flipX = std::string(frame) == "sway1";
            source.color = std::string(frame) == "sway1" ? engine::Color::Black() : engine::Color::White();
            driver.RunFrames(1);
            EXPECT_EQ(fixed ? "still" : frame, mirror.sprite->name);
            EXPECT_EQ(source.flipX, mirror.flipX);
            EXPECT_EQ(source.flipY, mirror.flipY);
            EXPECT_EQ(source.color, mirror.color);
        }
    }
}

}  // namespace
}  // namespace game::testing
