/*
 * Checks how a pirate's bubbles, landing dust and walking trail are copied from templates,
 * coloured, placed and replayed. The fixture registers three small emitter templates before a
 * level is loaded, then hands them and two gradients to the pirate template while the base scene
 * builds it. Tests load a fresh level, trigger the effects directly or through swimming and
 * jumping, and inspect the copies held in the particle component's InScene references. Values
 * queued in the engine's cosmetic random source fix which point of a gradient is picked.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "PirateScene.h"
#include "engine/math/Gradient.h"
#include "engine/render/ParticleEmitter.h"
#include "game/world/PirateParticles.h"

namespace game::testing {
namespace {

constexpr float kStep = 0.02f;
const engine::Color kTemplateColour = engine::Color::FromHex(0x0000FFFF);

// Starts at black, so the sampled position shows in the colour as well as the choice of gradient.
std::shared_ptr<const engine::Gradient> Ramp(uint32_t to) {
    auto gradient = std::make_shared<engine::Gradient>();
    gradient->keys = {{0.0f, engine::Color::Black()}, {1.0f, engine::Color::FromHex(to)}};
    return gradient;
}
// Rounds the channels to three decimals, so a mismatch prints as four readable numbers.
std::string Rgba(engine::Color c) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f %.3f", c.r, c.g, c.b, c.a);
    return text;
}

const auto kSand = Ramp(0xFF0000FF);
const auto kWood = Ramp(0x00FF00FF);

// A pirate with his three effects, each a plain emitter in the template colour.
class PirateParticlesTest : public PirateScene {
protected:
    PirateParticlesTest() {
        // Registered in the constructor because DressPirate looks these templates up during Load.
        // The lambda keeps only the pointer, which stays valid because string literals last as
        // long as the program.
        for (const char* effect : {"bubbles", "dust", "trail"})
            engine.RegisterTemplate(effect, [effect](engine::SceneObject& root) {
                auto& emitter = root.AddComponent<engine::ParticleEmitter>();
                emitter.startColor = kTemplateColour;
                emitter.looping = std::string(effect) == "bubbles";
                emitter.burst = 4;
            });
    }

    void DressPirate(engine::SceneObject& root) override {
        auto& particles = root.AddComponent<PirateParticles>();
        particles.bubbles = const_cast<engine::SceneObject*>(engine.FindTemplate("bubbles"));
        particles.landGround = const_cast<engine::SceneObject*>(engine.FindTemplate("dust"));
        particles.trailEffect = const_cast<engine::SceneObject*>(engine.FindTemplate("trail"));
        particles.sandColorGradient = kSand;
        particles.woodColorGradient = kWood;
    }

    // Looked up afresh on every call, since Load can replace the pirate within one test.
    PirateParticles& particles() { return *pirate().GetComponent<PirateParticles>(); }
    // Holds him where he is put.
    void Hover(engine::Vec2 at) {
        body().SetGravityScale(0.0f);
        body().SetVelocity({0.0f, 0.0f});
        pirate().transform().SetPosition(at);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kStep);
    }
    // Counts through the children because the copies are parented to him.
    int EmittersOnHim() { return static_cast<int>(pirate().object().GetComponentsInChildren<engine::ParticleEmitter>().size()); }
};

TEST_F(PirateParticlesTest, DustAndTrailTakeTheTemplateColourFirstThenTheGroundsGradient) {
    struct Case {
        const char* name;
        void (PirateParticles::*spawn)();
        // Pointers to members let one loop body drive both effects: which method spawns, and which
        // reference then holds the copy.
        engine::Ref<engine::ParticleEmitter> PirateParticles::*copy;
        const char* groundTag;
        const engine::Gradient& gradient;
    };
    const Case cases[] = {
        {"dust on planks", &PirateParticles::SpawnLandGroundParticles, &PirateParticles::landInScene, "Wood", *kWood},
        {"dust on sand", &PirateParticles::SpawnLandGroundParticles, &PirateParticles::landInScene, "Ground", *kSand},
        {"trail on untagged ground", &PirateParticles::SpawnTrailParticles, &PirateParticles::trailsInScene, "Untagged", *kSand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        engine.FindObject("Ground")->SetTag(c.groundTag);
        (particles().*c.spawn)();
        // Taken after the first spawn and read again after the second, so the check relies on the
        // second spawn reusing this same emitter.
        engine::ParticleEmitter& copy = *(particles().*c.copy);
        EXPECT_EQ(Rgba(kTemplateColour), Rgba(copy.startColor));
        // The next cosmetic draw yields 0.25, which must be the position at which the gradient is
        // sampled.
        engine.cosmeticRandom().Queue(0.25f);
        (particles().*c.spawn)();
        EXPECT_EQ(Rgba(c.gradient.Evaluate(0.25f)), Rgba(copy.startColor));
    }
}

TEST_F(PirateParticlesTest, OnlyGroundWithinAUnitBelowHisFeetColoursTheDust) {
    // The ground's top is at -0.5 (its skin reaches -0.49).
    for (auto [height, coloured] : {std::pair{0.55f, false}, std::pair{0.45f, true}}) {
        SCOPED_TRACE(height);
        Load();
        Hover({0.0f, height});
        particles().SpawnLandGroundParticles();
        // A baseline rather than an assumed zero, so values already waiting in the queue do not
        // upset the count below.
        const size_t queued = engine.cosmeticRandom().QueuedCount();
        engine.cosmeticRandom().Queue(1.0f);
        particles().SpawnLandGroundParticles();
        EXPECT_EQ(Rgba(coloured ? kSand->Evaluate(1.0f) : kTemplateColour), Rgba(particles().landInScene->startColor));
        EXPECT_EQ(queued + (coloured ? 0u : 1u), engine.cosmeticRandom().QueuedCount());  // no colour, no draw
    }
}

TEST_F(PirateParticlesTest, BubblesRiseHalfAUnitAheadOnTheSideHeFaces) {
    for (int facing : {1, -1}) {
        SCOPED_TRACE(facing);
        Load();
        Hover({2.0f, 1.0f});
        // The direction has to be set before Swim, which places the bubbles: x is 2.5 facing right
        // and 1.5 facing left.
        pirate().inputSystem->SetDirection(facing);
        pirate().Swim();
        engine::SceneObject& bubbles = particles().bubblesInScene->object();
        EXPECT_EQ(&pirate().object(), bubbles.parent());
        EXPECT_NEAR(2.0f + 0.5f * static_cast<float>(facing), bubbles.transform().position().x, 1e-5f);
        EXPECT_NEAR(1.82f, bubbles.transform().position().y, 1e-5f);
    }
}

TEST_F(PirateParticlesTest, EachEffectIsCopiedOnceAndReplayed) {
    Load();
    pirate().Swim();
    pirate().ComeUpToTheSurface();  // before the copy's first frame
    Steps(10);
    engine::ParticleEmitter* bubbles = particles().bubblesInScene.Get();
    EXPECT_FALSE(bubbles->isPlaying());
    pirate().Swim();
    EXPECT_EQ(bubbles, particles().bubblesInScene.Get());
    EXPECT_TRUE(bubbles->isEmitting());

    // With the two swims above, these rounds ask for eleven effects in total, yet only one emitter
    // per kind may exist.
    for (int i = 0; i < 3; ++i) {
        particles().SpawnLandGroundParticles();
        particles().SpawnTrailParticles();
        pirate().ComeUpToTheSurface();
        pirate().Swim();
        Steps(1);
    }
    EXPECT_EQ(3, EmittersOnHim());
}

TEST_F(PirateParticlesTest, TheControllerRaisesDustOnLandingFromAJumpAndATrailOnFoot) {
    Load();
    Steps(3);
    pirate().inputSystem->Jump();  // state jump, still on the ground
    PirateHandle::horizontal = 1.0f;
    Steps(2);
    EXPECT_FALSE(particles().trailsInScene);
    EXPECT_FALSE(particles().landInScene);

    pirate().inputSystem->Jump();  // take-off
    // At 0.02 a step this is 1.2 seconds, enough to rise, land and walk on.
    Steps(60);
    EXPECT_EQ(State::idle, pirate().state);
    EXPECT_TRUE(particles().landInScene);
    EXPECT_TRUE(particles().trailsInScene);
    // The input is static and would carry over into later tests. The EXPECT checks above do not
    // stop the test on failure, so this reset is still reached.
    PirateHandle::horizontal = 0.0f;
}

}  // namespace
}  // namespace game::testing
