/*
 * Feeds Input by hand with keys, stick values and pointer events, then checks what a game would
 * read from it. Press tests go through a real Engine, where JumpProbe records each physics step
 * and each frame; axes, pointers and mode need only a bare Input. A press is told separately to
 * steps and to frames: the first physics step that runs after it sees it, and so does the first
 * frame, even when these fall in different calls to Frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

using engine::Engine;
using engine::Input;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::Vec2;

namespace {

// Real seconds that make a frame run exactly this many physics steps (at time scale 1).
constexpr double kOneStep = 0.02;
constexpr double kTwoSteps = 0.04;

// What the game would see: Jump (and the Space key) per physics step and per frame.
class JumpProbe : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "JumpProbe";
    // One entry per physics step, so the length of the list also tells how many steps the frame
    // ran.
    std::vector<bool> steps;
    std::vector<bool> keySteps;
    std::vector<bool> frames;

    void OnPhysicsStep() override {
        steps.push_back(Subsystem<engine::Input>().GetButtonDown("Jump"));
        keySteps.push_back(Subsystem<engine::Input>().GetKeyDown("Space"));
    }
    void OnFrame() override { frames.push_back(Subsystem<engine::Input>().GetButtonDown("Jump")); }
};

using Seen = std::vector<bool>;

class InputTest : public ::testing::Test {
protected:
    // The engine owns the probe through its object; the fixture only keeps a pointer. Each test
    // gets a new fixture, and with it a new engine.
    void SetUp() override { probe = &engine.CreateObject("player").AddComponent<JumpProbe>(); }

    // Runs one frame and returns what the probe's physics steps saw in it.
    Seen StepsOf(double realDelta) {
        // Cleared first, so that after the call all three lists describe this one frame.
        probe->steps.clear();
        probe->keySteps.clear();
        probe->frames.clear();
        engine.Frame(realDelta);
        return probe->steps;
    }

    Engine engine;
    // Refers into engine, so it has to be declared after it.
    Input& input = engine.input();
    JumpProbe* probe = nullptr;
};

TEST_F(InputTest, PressIsSeenByExactlyOnePhysicsStep) {
    for (bool releasedBeforeAnyStep : {false, true}) {
        SCOPED_TRACE(releasedBeforeAnyStep ? "tapped" : "held");
        input.SetKey("Space", true);
        // Letting go before any step has run doesn't lose the press: the first step still sees it.
        if (releasedBeforeAnyStep) input.SetKey("Space", false);
        // Of the two steps in this frame only the first sees the press; the second sees the key
        // merely held, or already up.
        EXPECT_EQ((Seen{true, false}), StepsOf(kTwoSteps));
        EXPECT_EQ((Seen{true, false}), probe->keySteps);
        EXPECT_EQ((Seen{false}), StepsOf(kOneStep));
        // Leaves the key up with a frame run, so that the next pass begins with a real press.
        input.SetKey("Space", false);
        StepsOf(kOneStep);
    }
}

TEST_F(InputTest, PressInAFrameWithoutStepsWaitsForTheNextStep) {
    // At time scale 0 frames go on but no physics step runs, as in a paused game.
    engine.time().SetTimeScale(0.0f);
    input.SetKey("W", true);
    EXPECT_EQ(Seen{}, StepsOf(kOneStep));
    EXPECT_EQ(Seen{true}, probe->frames);
    // The press is already old news to frames here, yet it stays pending for the steps through
    // both stepless frames.
    EXPECT_EQ(Seen{}, StepsOf(kOneStep));
    EXPECT_EQ(Seen{false}, probe->frames);

    engine.time().SetTimeScale(1.0f);
    // The waiting press goes to the first step after the pause and is used up there, while the
    // frame around it no longer sees one.
    EXPECT_EQ((Seen{true, false}), StepsOf(kTwoSteps));
    EXPECT_EQ(Seen{false}, probe->frames);
    EXPECT_EQ(Seen{false}, StepsOf(kOneStep));
}

TEST_F(InputTest, OutsideAStepButtonDownMeansThisFrame) {
    input.SetKey("Up", true);
    EXPECT_TRUE(input.GetButtonDown("Jump"));  // fed for the coming frame
    StepsOf(kTwoSteps);
    EXPECT_EQ(Seen{true}, probe->frames);
    // Once the frame has run the press is over, but the key is still down, so GetButton stays
    // true.
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
    StepsOf(kOneStep);
    EXPECT_EQ(Seen{false}, probe->frames);
}

TEST_F(InputTest, KeyRepeatIsNotASecondPress) {
    input.SetKey("PadA", true);
    EXPECT_EQ(Seen{true}, StepsOf(kOneStep));
    // Setting a key that is already down, as a system's key repeat does, starts no new press for
    // steps or frames.
    input.SetKey("PadA", true);
    EXPECT_EQ(Seen{false}, StepsOf(kOneStep));
    EXPECT_EQ(Seen{false}, probe->frames);
    EXPECT_FALSE(input.GetKeyDown("PadA"));

    // Up and down again between two frames is a real second press, although the key is down at
    // both frames.
    input.SetKey("PadA", false);
    input.SetKey("PadA", true);
    EXPECT_EQ(Seen{true}, StepsOf(kOneStep));
}

TEST(InputAxes, KeysGamepadVirtualAndOverrideCombineAndClamp) {
    struct Case {
        const char* name;
        const char* axis;
        std::vector<const char*> keys;
        float gamepad;
        float virtualValue;
        std::optional<float> overrideValue;
        float expected;
    };
    // Without an override the result is keys plus stick plus virtual axis, held to -1..1: Left
    // against a stick at 0.25 gives -1 + 0.25 = -0.75, and -0.8 twice gives -1.6, cut to -1. An
    // override replaces the whole sum but is clamped too, so 3 becomes 1.
    const std::vector<Case> cases{
        {"nothing", "Horizontal", {}, 0, 0, {}, 0},
        {"right arrow", "Horizontal", {"Right"}, 0, 0, {}, 1},
        {"both directions cancel", "Horizontal", {"Left", "D"}, 0, 0, {}, 0},
        {"two keys one way count once", "Horizontal", {"Left", "A"}, 0, 0, {}, -1},
        {"key and stick clamp", "Horizontal", {"Right"}, 0.5f, 0, {}, 1},
        {"key against stick", "Horizontal", {"Left"}, 0.25f, 0, {}, -0.75f},
        {"stick and joystick add", "Horizontal", {}, 0.3f, 0.4f, {}, 0.7f},
        {"stick and joystick clamp", "Horizontal", {}, -0.8f, -0.8f, {}, -1},
        {"override wins", "Horizontal", {"Right"}, 0.5f, 0.5f, -0.5f, -0.5f},
        {"override clamps", "Horizontal", {}, 0, 0, 3.0f, 1},
        {"vertical up", "Vertical", {"W"}, 0, 0, {}, 1},
        {"vertical down with stick", "Vertical", {"S"}, 0.5f, 0, {}, -0.5f},
        {"other axis's keys do nothing", "Vertical", {"Left", "D"}, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input input;
        for (const char* key : c.keys) input.SetKey(key, true);
        // LeftX feeds Horizontal and LeftY feeds Vertical, where positive is up: S with the stick
        // at 0.5 gives -0.5.
        input.SetGamepadAxis(std::string_view(c.axis) == "Horizontal" ? "LeftX" : "LeftY", c.gamepad);
        input.SetVirtualAxis(c.axis, c.virtualValue);
        // An empty optional means no override, so the call can be made for every case.
        input.SetAxisOverride(c.axis, c.overrideValue);
        EXPECT_FLOAT_EQ(c.expected, input.GetAxis(c.axis));
    }
}

TEST(InputAxes, ClearedOverrideGivesTheAxisBack) {
    Input input;
    input.SetKey("Left", true);
    input.SetAxisOverride("Horizontal", 1.0f);
    EXPECT_FLOAT_EQ(1.0f, input.GetAxis("Horizontal"));
    // The override only covers the other sources. Left was held all along, so the axis returns to
    // -1 without a new key press.
    input.SetAxisOverride("Horizontal", std::nullopt);
    EXPECT_FLOAT_EQ(-1.0f, input.GetAxis("Horizontal"));
}

TEST(InputPointers, SeveralPointersDownAtOnce) {
    Input input;
    input.AddPointerEvent({0, PointerPhase::Down, {10, 10}});
    input.AddPointerEvent({1, PointerPhase::Down, {50, 60}});
    input.AddPointerEvent({1, PointerPhase::Move, {55, 65}});
    input.AddPointerEvent({2, PointerPhase::Move, {5, 5}});  // a hover holds nothing down
    input.AddPointerEvent({0, PointerPhase::Up, {12, 12}});

    // A pointer has a position only while it is down; Up removes it, whatever position the event
    // carried.
    EXPECT_EQ(std::nullopt, input.PointerPosition(0));
    EXPECT_EQ(std::optional<Vec2>(Vec2{55, 65}), input.PointerPosition(1));
    EXPECT_EQ(std::nullopt, input.PointerPosition(2));
    std::vector<int> ids;
    // The event list keeps arrival order and leaves nothing out, the hover and the Up included.
    for (const PointerEvent& event : input.pointerEvents()) ids.push_back(event.id);
    EXPECT_EQ((std::vector<int>{0, 1, 1, 2, 0}), ids);

    // Ends the frame's events but not the pointers held down, which last until their own Up.
    input.EndFrame();
    EXPECT_TRUE(input.pointerEvents().empty());
    EXPECT_EQ(std::optional<Vec2>(Vec2{55, 65}), input.PointerPosition(1));  // still held
}

// The mode is the hands last used: any key, pad button or push of the stick is keys; a pointer
// down (the mouse too), found on screen or resolved to its button, is touch; a key let go, a
// pointer moving or coming up, the on-screen stick (a finger's) and the stick back at rest leave
// it as it was.
TEST(InputMode, FollowsTheHandsLastUsed) {
    using engine::InputMode;
    struct Step {
        const char* what;
        std::function<void(Input&)> act;
        InputMode after;
    };
    // The steps share one Input, so each starts in the mode the last one left and their order
    // matters. The key is let go under Touch, and the finger moves and lifts under Keys, so a
    // wrong switch would show; the on-screen stick is tried under both modes.
    const std::vector<Step> steps{
        {"a key", [](Input& input) { input.SetKey("Right", true); }, InputMode::Keys},
        {"a finger down", [](Input& input) { input.AddPointerEvent({1, PointerPhase::Down, {5, 5}}); }, InputMode::Touch},
        {"the key let go", [](Input& input) { input.SetKey("Right", false); }, InputMode::Touch},
        {"a pad button", [](Input& input) { input.SetKey("PadA", true); }, InputMode::Keys},
        {"the finger moves and comes up",
         [](Input& input) {
             input.AddPointerEvent({1, PointerPhase::Move, {6, 6}});
             input.AddPointerEvent({1, PointerPhase::Up, {6, 6}});
         },
         InputMode::Keys},
        {"a resolved pointer", [](Input& input) { input.NotePointerDown(); }, InputMode::Touch},
        {"the on-screen stick under touch", [](Input& input) { input.SetVirtualAxis("Vertical", -1.0f); },
         InputMode::Touch},
        {"the stick at rest", [](Input& input) { input.SetGamepadAxis("LeftX", 0.0f); }, InputMode::Touch},
        {"the stick pushed", [](Input& input) { input.SetGamepadAxis("LeftX", 0.6f); }, InputMode::Keys},
        {"the on-screen stick", [](Input& input) { input.SetVirtualAxis("Horizontal", 1.0f); }, InputMode::Keys},
        {"the mouse", [](Input& input) { input.AddPointerEvent({0, PointerPhase::Down, {5, 5}}); }, InputMode::Touch},
    };
    Input input;
    EXPECT_EQ(input.mode(), InputMode::Touch) << "a phone's, until a front end says otherwise";
    for (const Step& step : steps) {
        step.act(input);
        EXPECT_EQ(input.mode(), step.after) << step.what;
    }
}

}  // namespace
