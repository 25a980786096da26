/*
 * Covers colour gradients and the particle emitter that uses them. Gradients are evaluated
 * directly from a table of times. The emitter runs on an engine stepped by a headless driver, so
 * counts after a given number of frames or seconds are exact, and the tests follow it from Play
 * through emission to the last particle's end. The final test draws the world into an offscreen
 * canvas and compares single pixels with positions, sizes and colours worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/HeadlessDriver.h"
#include "engine/data/FieldTraits.h"
#include "engine/math/Gradient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SdlOffscreenCanvas.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Engine.h"

using engine::Color;
using engine::ColorKey;
using engine::Engine;
using engine::Gradient;
using engine::HeadlessDriver;
using engine::ParticleEmitter;

namespace {

// Rounds each channel to 8 bits before printing, so colours that differ only by float noise
// compare equal and a failure shows readable values. For channels from 0 to 1 the text is 8 digits
// and a terminator, which fits the buffer.
std::string Hex(Color c) {
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255.0f)); };
    char text[10];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

// ---- Gradient

TEST(Gradient, EvaluatesAtKeysBetweenThemAndClampsOutside) {
    Gradient ramp;
    // The hex digits are red, green, blue, alpha, so the ramp runs from transparent red to opaque
    // blue. Its keys leave room on both sides for the clamping cases.
    ramp.keys = {{0.25f, Color::FromHex(0xFF000000)}, {0.75f, Color::FromHex(0x0000FFFF)}};
    Gradient step;  // two keys at one time: a hard step
    step.keys = {{0.0f, Color::Black()}, {0.5f, Color::Black()}, {0.5f, Color::White()}, {1.0f, Color::White()}};
    Gradient single;
    single.keys = {{0.5f, Color::FromHex(0x00FF00FF)}};
    const Gradient none;

    struct Case {
        const char* name;
        const Gradient& gradient;
        float t;
        uint32_t expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Between keys the mix is linear in all four channels. At 0.375 the ramp is (0.375 - 0.25) /
    // 0.5 = a quarter of the way: red 191.25 rounds to BF, blue and alpha 63.75 to 40. Halfway is
    // 127.5, which rounds to 80. Of two keys at one time the later one counts from that time on,
    // so 0.499 is still black and 0.5 is white. No keys at all gives opaque white.
    const Case cases[] = {
        {"first key", ramp, 0.25f, 0xFF000000},
        {"last key", ramp, 0.75f, 0x0000FFFF},
        {"halfway, alpha too", ramp, 0.5f, 0x80008080},
        {"a quarter of the way", ramp, 0.375f, 0xBF004040},
        {"before the first key", ramp, 0.0f, 0xFF000000},
        {"after the last key", ramp, 1.0f, 0x0000FFFF},
        {"below 0", ramp, -3.0f, 0xFF000000},
        {"above 1", ramp, 7.0f, 0x0000FFFF},
        {"minus infinity", ramp, -inf, 0xFF000000},
        {"infinity", ramp, inf, 0x0000FFFF},
        {"NaN counts as the start", ramp, nan, 0xFF000000},
        {"just before a step", step, 0.499f, 0x000000FF},
        {"at a step", step, 0.5f, 0xFFFFFFFF},
        {"one key, before it", single, 0.0f, 0x00FF00FF},
        {"one key, after it", single, 1.0f, 0x00FF00FF},
        {"no keys", none, 0.3f, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(Color::FromHex(c.expected)), Hex(c.gradient.Evaluate(c.t)));
    }
}

// ---- ParticleEmitter

// An emitter at the origin whose particles live long and stay put unless a test says otherwise.
class ParticleTest : public ::testing::Test {
protected:
    // With no rate and no speed, only a burst makes particles and they stay at the origin. A
    // lifetime of 100 s outlasts the runs here, so a count changes only when a test asks for it.
    ParticleTest() : driver(engine) {
        emitter = &engine.CreateObject("sparks").AddComponent<ParticleEmitter>();
        emitter->rate = 0.0f;
        emitter->lifetime = 100.0f;
        emitter->speed = 0.0f;
    }

    // Declared before the driver, which is constructed from it, and so destroyed after it.
    Engine engine;
    HeadlessDriver driver;
    ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleTest, BurstThrowsItsCountOnceAndStops) {
    emitter->looping = false;
    // A duration of zero without looping leaves the burst as the whole emission.
    emitter->duration = 0.0f;
    emitter->burst = 12;
    driver.RunFrames(1);
    EXPECT_EQ(12, emitter->particleCount());
    EXPECT_FALSE(emitter->isEmitting());
    // Playing lasts as long as particles are alive, so it can be true after emitting has ended.
    EXPECT_TRUE(emitter->isPlaying());
    driver.RunSeconds(3.0);
    EXPECT_EQ(12, emitter->particleCount());

    emitter->Play();  // again, at once
    // Play bursts at once, without a frame, and adds to the 12 particles still alive.
    EXPECT_EQ(24, emitter->particleCount());
}

TEST_F(ParticleTest, WaitsForPlayWhenNotPlayedOnCreate) {
    emitter->playOnCreate = false;
    emitter->burst = 3;
    emitter->rate = 30.0f;
    driver.RunSeconds(1.0);
    EXPECT_EQ(0, emitter->particleCount());
    EXPECT_FALSE(emitter->isPlaying());
    emitter->Play();
    // Just the burst: particles from the rate need time to pass.
    EXPECT_EQ(3, emitter->particleCount());
    EXPECT_TRUE(emitter->isEmitting());
}

TEST_F(ParticleTest, StoppedBeforeItsFirstFrameNeverPlaysOnCreate) {
    emitter->burst = 3;
    emitter->rate = 30.0f;
    // Called before the first frame, when the automatic start has not happened yet; it must cancel
    // that start.
    emitter->Stop();
    driver.RunSeconds(1.0);
    EXPECT_FALSE(emitter->isPlaying());
}

TEST_F(ParticleTest, LoopingKeepsEmittingBurstsAndRate) {
    struct Case {
        const char* name;
        int burst;
        float rate;
        double seconds;
        int expected;
    };
    // Cycles of 0.5 s; each starts with its burst.
    const Case cases[] = {
        {"first burst", 5, 0.0f, 1.0 / 60.0, 5},
        {"second cycle", 5, 0.0f, 0.5, 10},
        {"fifth cycle", 5, 0.0f, 2.1, 25},
        {"rate alone", 0, 30.0f, 1.0, 30},
        {"rate alone, longer", 0, 30.0f, 3.0, 90},
        {"both", 2, 10.0f, 1.2, 6 + 12},
    };
    // Each row gets an engine of its own, so no particles or elapsed time carry over. A cycle
    // starting exactly at the end of the run counts: 0.5 s gives two bursts. After 2.1 s five
    // cycles have begun, at 0, 0.5, 1, 1.5 and 2, so 25 particles. In the last row three bursts of
    // 2 and 10 a second for 1.2 s make 6 + 12.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        HeadlessDriver run(fresh);
        auto& sparks = fresh.CreateObject("sparks").AddComponent<ParticleEmitter>();
        sparks.looping = true;
        sparks.duration = 0.5f;
        sparks.burst = c.burst;
        sparks.rate = c.rate;
        sparks.lifetime = 100.0f;
        // Well above the largest expected count of 90, so the cap plays no part.
        sparks.maxParticles = 1000;
        run.RunSeconds(c.seconds);
        EXPECT_EQ(c.expected, sparks.particleCount());
        EXPECT_TRUE(sparks.isEmitting());
    }
}

TEST_F(ParticleTest, StopEndsEmissionAndLivingParticlesFinish) {
    emitter->rate = 30.0f;
    emitter->lifetime = 1.0f;
    driver.RunSeconds(0.5);
    EXPECT_EQ(15, emitter->particleCount());
    emitter->Stop();
    EXPECT_FALSE(emitter->isEmitting());
    EXPECT_TRUE(emitter->isPlaying());
    // The oldest particle is now at most 0.75 s old, short of its 1 s life.
    driver.RunSeconds(0.25);
    EXPECT_EQ(15, emitter->particleCount());  // none new, none old enough to go
    // Now 1.75 s in. The youngest was born by 0.5 s and so is over by 1.5 s, which also ends
    // playing.
    driver.RunSeconds(1.0);
    EXPECT_EQ(0, emitter->particleCount());
    EXPECT_FALSE(emitter->isPlaying());
}

TEST_F(ParticleTest, ParticlesGoAtTheEndOfTheirLifetime) {
    emitter->looping = false;
    emitter->duration = 0.0f;
    emitter->burst = 10;
    emitter->lifetime = 0.5f;
    // At 60 frames a second, 29 frames are about 0.483 s; the 30th reaches the 0.5 s lifetime, and
    // the particles go in that very frame.
    driver.RunFrames(29);
    EXPECT_EQ(10, emitter->particleCount());
    driver.RunFrames(1);
    EXPECT_EQ(0, emitter->particleCount());
    EXPECT_FALSE(emitter->isPlaying());

    emitter->lifetime = 0.0f;  // nothing lives at all
    emitter->Play();
    EXPECT_EQ(0, emitter->particleCount());
}

TEST_F(ParticleTest, HeldAtTimeScaleZero) {
    emitter->rate = 30.0f;
    emitter->lifetime = 0.5f;
    driver.RunSeconds(0.25);
    const int before = emitter->particleCount();
    // 0.25 s at 30 a second is 7.5 particles, so the count is only required to be above zero and
    // is then compared with itself.
    EXPECT_GT(before, 0);
    engine.time().SetTimeScale(0.0f);
    driver.RunSeconds(2.0);
    EXPECT_EQ(before, emitter->particleCount());  // none born, none old
    engine.time().SetTimeScale(1.0f);
    driver.RunSeconds(1.0);
    EXPECT_EQ(15, emitter->particleCount());  // 0.5 s of particles at 30 a second
}

TEST_F(ParticleTest, MaxParticlesCapsTheCount) {
    emitter->burst = 50;
    // The cap cuts the burst short rather than refusing it whole.
    emitter->maxParticles = 20;
    driver.RunFrames(1);
    EXPECT_EQ(20, emitter->particleCount());
}

TEST_F(ParticleTest, SettingsAreReadFromData) {
    const auto& type = engine::TypeOf<ParticleEmitter>();
    EXPECT_STREQ("ParticleEmitter", type.name.c_str());
    // Finds a setting by its name and writes a JSON value through it, as loaded data would. The
    // assertion leaves only this lambda, so an unknown name is reported and the remaining settings
    // are still tried.
    auto set = [&](const char* name, const nlohmann::json& value) {
        const auto* field = engine::FindSetting(type, name);
        ASSERT_NE(nullptr, field) << name;
        field->Set(*emitter, value, nullptr);
    };
    set("playOnCreate", false);
    set("looping", false);
    set("duration", 2.5);
    set("rate", 4);
    set("burst", 9);
    set("lifetime", 0.75);
    set("speed", 3);
    set("direction", 45);
    set("spread", 10);
    set("gravity", 0.5);
    set("startColor", "#ff8800");
    set("colorOverLife", nullptr);
    set("startSize", 0.2);
    set("endSize", 0.05);
    set("sprite", nullptr);
    set("maxParticles", 64);
    set("worldSpace", false);
    set("sortingLayer", "Foreground");
    set("order", 3);
    EXPECT_FALSE(emitter->playOnCreate);
    EXPECT_FALSE(emitter->looping);
    EXPECT_FLOAT_EQ(2.5f, emitter->duration);
    EXPECT_FLOAT_EQ(4.0f, emitter->rate);
    EXPECT_EQ(9, emitter->burst);
    EXPECT_FLOAT_EQ(0.75f, emitter->lifetime);
    EXPECT_FLOAT_EQ(3.0f, emitter->speed);
    EXPECT_FLOAT_EQ(45.0f, emitter->direction);
    EXPECT_FLOAT_EQ(10.0f, emitter->spread);
    EXPECT_FLOAT_EQ(0.5f, emitter->gravity);
    // A colour given without alpha digits becomes fully opaque.
    EXPECT_EQ("ff8800ff", Hex(emitter->startColor));
    EXPECT_FLOAT_EQ(0.2f, emitter->startSize);
    EXPECT_FLOAT_EQ(0.05f, emitter->endSize);
    EXPECT_EQ(64, emitter->maxParticles);
    EXPECT_FALSE(emitter->worldSpace);
    EXPECT_EQ("Foreground", emitter->sortingLayer);
    EXPECT_EQ(3, emitter->order);

    // Data may name its operations (a button, an animation event).
    const auto* play = type.FindOperation("Play");
    ASSERT_NE(nullptr, play);
    (*play)(*emitter);
    // The nine come from the burst set through data above; the operation acts on the emitter at
    // once.
    EXPECT_EQ(9, emitter->particleCount());
    ASSERT_NE(nullptr, type.FindOperation("Stop"));
}

// A 160x120 canvas seeing 20x15 world units around the origin: 8 pixels a unit.
TEST_F(ParticleTest, DrawsSquaresThatMoveFallGrowAndChangeColour) {
    engine::OffscreenCanvas canvas({160, 120});
    auto& camera = engine.CreateObject("camera").AddComponent<engine::Camera>();
    // The size is half the visible height: 15 units over 120 pixels gives 8 pixels a unit.
    camera.orthographicSize = 7.5f;
    camera.backgroundColor = Color::Black();
    auto at = [&](engine::Vec2 world) {
        engine::Vec2 screen = camera.WorldToScreen(world, canvas.size());
        // Rounding down picks the pixel that contains the point.
        return Hex(canvas.PixelAt(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y))));
    };

    // One particle thrown right at 4 units a second under the world's gravity, growing from
    // 1 to 3 units and fading from white to red over its 2 s.
    auto fade = std::make_shared<Gradient>();
    fade->keys = {{0.0f, Color::White()}, {1.0f, Color::FromHex(0xFF0000FF)}};
    engine.physics().SetGravity({0.0f, -2.0f});
    emitter->looping = false;
    emitter->duration = 0.0f;
    emitter->burst = 1;
    emitter->speed = 4.0f;
    emitter->direction = 0.0f;
    emitter->spread = 0.0f;
    emitter->gravity = 1.0f;
    emitter->lifetime = 2.0f;
    emitter->startSize = 1.0f;
    emitter->endSize = 3.0f;
    emitter->startColor = Color::FromHex(0x00FFFFFF);  // times the gradient's colour
    emitter->colorOverLife = fade;
    // Started by hand and drawn before a frame runs, so the first picture shows the particle at
    // age zero.
    emitter->Play();
    engine::DrawWorld(engine, canvas.target());
    EXPECT_EQ("00ffffff", at({0.0f, 0.0f}));
    // A square of size 1 centred on the origin reaches to 0.5, so 0.7 shows the background.
    EXPECT_EQ("000000ff", at({0.7f, 0.0f}));

    // After 1 s: about 4 units right and 1 down, 2 units wide, cyan times half red.
    driver.RunSeconds(1.0);
    engine::DrawWorld(engine, canvas.target());
    EXPECT_EQ("000000ff", at({0.0f, 0.0f}));
    // After 1 s, x is 4 * 1 and y is -2 * 1 * 1 / 2 = -1. Halfway through its life the gradient is
    // (1, 0.5, 0.5), which times cyan (0, 1, 1) gives (0, 0.5, 0.5), or 008080. The size is 2, so
    // the square spans 3 to 5 in x: 4.8 is inside, 5.3 outside.
    EXPECT_EQ("008080ff", at({4.0f, -1.0f}));
    EXPECT_EQ("008080ff", at({4.8f, -1.0f}));
    EXPECT_EQ("000000ff", at({5.3f, -1.0f}));
}

}  // namespace
