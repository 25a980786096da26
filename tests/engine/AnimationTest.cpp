/*
 * Drives an Animator through a headless engine in whole 1/60 s frames and checks the state, the
 * clip frame, the sprite shown, the operations called and the lines logged. The fixture puts a
 * renderer, two behaviours and an animator on one object, and both behaviours write their calls to
 * one shared list. Scripted cases run their steps in turn on the same fixture, so a step starts
 * where the one before it left playback. Taking the calls empties the list, so a check sees just
 * what happened since the last one. The tests at the end cover callbacks that change the animator
 * while it is firing events, and its speed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/data/FieldTraits.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::Engine;
using engine::HeadlessDriver;
using engine::SceneObject;
using engine::SpriteRenderer;

namespace {

// Operation calls, as "<object>.<type>.<operation>", across every object.
std::vector<std::string>& Calls() {
    // One list for the whole test program, outliving any single test. The fixture's constructor
    // clears it, or calls left by an earlier test would show up in the next one.
    static std::vector<std::string> calls;
    return calls;
}

// Stands in for the game's pirate: animation events call its operations.
class Pirate : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AnimTestPirate";
    static void Describe(engine::TypeBuilder<Pirate>& type) {
        // The string is the name that a clip's event has to match. No "Wave" is registered here or
        // in Parrot, which the tests for unknown operations rely on.
        type.Operation("Jump", &Pirate::Jump)
            .Operation("Blink", &Pirate::Blink)
            .Operation("Step", &Pirate::Step)
            .Operation("Dust", &Pirate::Dust);
    }
    // Also told of each call, for tests whose operations call back into the animator.
    std::function<void(const std::string& operation)> onCall;

    void Jump() { Note("Jump"); }
    void Blink() { Note("Blink"); }
    void Step() { Note("Step"); }
    void Dust() { Note("Dust"); }

private:
    void Note(const std::string& operation) {
        // Written down before the callback runs, so anything the callback sets off is listed after
        // this call.
        Calls().push_back(object().name() + ".Pirate." + operation);
        if (onCall) onCall(operation);
    }
};

// A second behaviour on the same object sharing one operation name.
class Parrot : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AnimTestParrot";
    // Events find the operation by its registered name, so "Jump" runs Squawk although no method
    // here is called that.
    static void Describe(engine::TypeBuilder<Parrot>& type) { type.Operation("Jump", &Parrot::Squawk); }
    void Squawk() { Calls().push_back(object().name() + ".Parrot.Jump"); }
};

// Each sprite is a fresh object carrying just a name. Tests compare sprites by pointer, so two
// clips never share a frame even if they are equally long.
std::shared_ptr<const AnimationClip> Clip(const std::string& name, int frames, bool loop,
                                          std::vector<engine::AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    for (int i = 0; i < frames; ++i) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name + " " + std::to_string(i);
        clip->frames.push_back(std::move(sprite));
    }
    clip->frameRate = 10.0f;  // six 1/60 s frames a clip frame
    clip->loop = loop;
    clip->events = std::move(events);
    return clip;
}

// The pirate's controller, as a data file would give it.
std::shared_ptr<const AnimatorController> PirateController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "pirate";
    // Each entry gives the state's name, its clip and the state that follows when the clip ends.
    // Only "jump" names one: after its three frames it goes on to "fall", while "land" and "dead"
    // hold their last frame.
    controller->states = {
        {"run", Clip("run", 2, true, {{0, "Step"}}), ""},
        {"idle", Clip("idle", 4, true, {{2, "Blink"}}), ""},
        {"jump", Clip("jump", 3, false, {{1, "Jump"}, {7, "Jump"}}), "fall"},  // frame 7: past the clip, never
        {"fall", Clip("fall", 2, true), ""},
        {"land", Clip("land", 2, false, {{1, "Dust"}}), ""},
        {"dead", Clip("dead", 1, false), ""},
        {"wave", Clip("wave", 1, true, {{0, "Wave"}}), ""},
    };
    // Each entry gives the trigger, the states it may leave and the state it enters. An empty list
    // means any state: "Die" works from "idle" and from "fall" alike, while "Jump" is taken only
    // from "idle" or "run".
    controller->transitions = {
        {"Die", {}, "dead"},
        {"Jump", {"idle", "run"}, "jump"},
        {"Run", {"idle"}, "run"},
        {"Land", {"fall"}, "land"},
        {"Wave", {}, "wave"},
    };
    controller->defaultState = "idle";
    return controller;
}

// The engine is declared before the driver, which is constructed from it. The component pointers
// do not own anything: the components belong to the engine's object. The log capture is a member
// too, so it is already in place when the constructor's body builds the objects.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : driver(engine) {
        Calls().clear();
        SceneObject& object = engine.CreateObject("pirate");
        renderer = &object.AddComponent<SpriteRenderer>();
        // The pirate goes on before the parrot, and kJump expects their calls in that same order.
        pirate = &object.AddComponent<Pirate>();
        parrot = &object.AddComponent<Parrot>();
        animator = &object.AddComponent<Animator>();
        animator->controller = controller;
        // Another object with the same operations, and no animator: never called.
        engine.CreateObject("bystander").AddComponent<Pirate>();
    }

    // The sprite the renderer should show for a state's frame.
    const engine::Sprite* SpriteOf(const std::string& state, int frame) const {
        // An unknown state gives null, while a frame past the end of the clip makes at() throw and
        // fails the test.
        const auto* found = controller->FindState(state);
        return found ? found->clip->frames.at(static_cast<size_t>(frame)).get() : nullptr;
    }
    std::vector<std::string> TakeCalls() { return std::exchange(Calls(), {}); }

    // The pointer itself is not const, because one test resets it to leave the animator as the
    // sole owner.
    std::shared_ptr<const AnimatorController> controller = PirateController();
    Engine engine;
    HeadlessDriver driver;
    SpriteRenderer* renderer = nullptr;
    Pirate* pirate = nullptr;
    Parrot* parrot = nullptr;
    Animator* animator = nullptr;
    engine::LogCapture log;
};

// One step of a case: act, run whole 1/60 s frames, then check where playback is.
struct Step {
    const char* play = nullptr;     // Animator::Play before the frames
    const char* trigger = nullptr;  // Animator::SetTrigger before the frames
    float timeScale = 1.0f;
    int frames = 0;
    const char* state = "";
    int frame = 0;
    std::vector<std::string> calls = {};  // operation calls during the frames, in order
    int logLines = 0;                     // lines logged during the frames
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class AnimatorCase : public AnimatorTest, public ::testing::WithParamInterface<Case> {};

TEST_P(AnimatorCase, PlaysAsScripted) {
    const auto& steps = GetParam().steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        if (step.play) animator->Play(step.play);
        if (step.trigger) animator->SetTrigger(step.trigger);
        // Set on every step, so a pause lasts for one step: the next falls back to the default of
        // 1 unless it asks for another scale.
        engine.time().SetTimeScale(step.timeScale);
        // Counted after Play and SetTrigger, so a line logged by those calls themselves is not
        // part of the step's logLines.
        const size_t logged = log.Lines().size();
        driver.RunFrames(step.frames);
        EXPECT_EQ(step.state, animator->currentState());
        EXPECT_EQ(step.frame, animator->currentFrame());
        EXPECT_EQ(SpriteOf(step.state, step.frame), renderer->sprite.get()) << "the sprite shown";
        EXPECT_EQ(step.calls, TakeCalls());
        EXPECT_EQ(step.logLines, static_cast<int>(log.Lines().size() - logged));
    }
}

using Calls_ = std::vector<std::string>;
// What one "Jump" event leaves behind: both behaviours on the object answer it, and the bystander
// does not.
const Calls_ kJump{"pirate.Pirate.Jump", "pirate.Parrot.Jump"};

// With six engine frames to a clip frame, a looping state is at (frames / 6) modulo the clip's
// length, rounded down. "idle" has four frames: after 30 engine frames it has moved on five, so it
// shows frame 1 and has passed the Blink on frame 2 once. The jump clip ends at 18 engine frames;
// 57 more in "fall" are nine clip frames, which is frame 1 of two. Replaying "run" while it runs
// starts it afresh, which its extra "Step" proves.
const Case kCases[] = {
    {"StartsInTheDefaultState",
     {{.frames = 1, .state = "idle", .frame = 0}}},
    {"TriggerFromAnyState",
     {{.frames = 30, .state = "idle", .frame = 1, .calls = {"pirate.Pirate.Blink"}},
      {.trigger = "Die", .frames = 1, .state = "dead", .frame = 0},
      {.play = "fall", .frames = 1, .state = "fall", .frame = 0},
      {.trigger = "Die", .frames = 1, .state = "dead", .frame = 0}}},
    {"TriggerFromAListedState",
     {{.trigger = "Run", .frames = 1, .state = "run", .frame = 0, .calls = {"pirate.Pirate.Step"}},
      {.trigger = "Jump", .frames = 1, .state = "jump", .frame = 0}}},
    {"TriggerIgnoredOutsideItsStatesStaysRaised",
     {{.play = "land", .trigger = "Jump", .frames = 30, .state = "land", .frame = 1,
       .calls = {"pirate.Pirate.Dust"}},
      {.play = "idle", .frames = 1, .state = "jump", .frame = 0}}},
    {"ClipEndGoesToTheNextState",
     {{.play = "jump", .frames = 5, .state = "jump", .frame = 0},
      {.frames = 1, .state = "jump", .frame = 1, .calls = kJump},  // take-off
      {.frames = 11, .state = "jump", .frame = 2},
      {.frames = 1, .state = "fall", .frame = 0},
      {.frames = 57, .state = "fall", .frame = 1}}},
    {"NonLoopingClipHoldsItsLastFrame",
     {{.play = "land", .frames = 6, .state = "land", .frame = 1, .calls = {"pirate.Pirate.Dust"}},
      {.frames = 120, .state = "land", .frame = 1}}},
    {"LoopingEventFiresOncePerPassAtItsFrame",
     {{.play = "idle", .frames = 11, .state = "idle", .frame = 1},
      {.frames = 1, .state = "idle", .frame = 2, .calls = {"pirate.Pirate.Blink"}},
      {.frames = 23, .state = "idle", .frame = 1},
      {.frames = 1, .state = "idle", .frame = 2, .calls = {"pirate.Pirate.Blink"}},
      {.frames = 48, .state = "idle", .frame = 2, .calls = {"pirate.Pirate.Blink", "pirate.Pirate.Blink"}}}},
    {"FrameZeroEventFiresOnEntryAndEachLoop",
     {{.play = "run", .frames = 1, .state = "run", .frame = 0, .calls = {"pirate.Pirate.Step"}},
      {.frames = 5, .state = "run", .frame = 1},
      {.frames = 6, .state = "run", .frame = 0, .calls = {"pirate.Pirate.Step"}},
      {.play = "run", .frames = 1, .state = "run", .frame = 0, .calls = {"pirate.Pirate.Step"}}}},
    {"UnknownOperationLoggedOnce",
     {{.trigger = "Wave", .frames = 1, .state = "wave", .frame = 0, .logLines = 1},
      {.frames = 60, .state = "wave", .frame = 0}}},
    {"PausedTimeHoldsPlaybackAndTriggers",
     {{.frames = 7, .state = "idle", .frame = 1},
      {.trigger = "Die", .timeScale = 0.0f, .frames = 60, .state = "idle", .frame = 1},
      {.frames = 1, .state = "dead", .frame = 0}}},
};

// The name becomes part of the test's name, so each case needs a unique one made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Animator, AnimatorCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST_F(AnimatorTest, UnknownStateIsLogged) {
    // The first frame brings the animator into "idle", so the check below shows that a failed Play
    // leaves the current state alone.
    driver.RunFrames(1);
    animator->Play("swim");
    EXPECT_EQ("idle", animator->currentState());
    ASSERT_EQ(1u, log.Lines().size());
    EXPECT_TRUE(log.Contains("swim"));
}

TEST_F(AnimatorTest, TheUnknownOperationLineNamesItAndTheObject) {
    animator->SetTrigger("Wave");
    // The one-frame clip loops every six engine frames, so the event comes round about ten times,
    // yet a single line is expected.
    driver.RunFrames(60);
    ASSERT_EQ(1u, log.Lines().size());
    EXPECT_TRUE(log.Contains("Wave"));
    EXPECT_TRUE(log.Contains("pirate"));
}

TEST_F(AnimatorTest, AnEventMayChangeTheStateItFiresIn) {
    pirate->onCall = [this](const std::string& operation) {
        if (operation == "Jump") animator->Play("land");
    };
    animator->Play("jump");
    // The sixth engine frame reaches clip frame 1, where "Jump" fires and the callback plays
    // "land" in the middle of the animator's update.
    driver.RunFrames(6);
    EXPECT_EQ("land", animator->currentState());
    // Still 0: the update that was walking the jump clip must not write its own frame 1 over the
    // state the callback chose.
    EXPECT_EQ(0, animator->currentFrame());
    EXPECT_EQ(SpriteOf("land", 0), renderer->sprite.get());
    // The parrot hears the event too; the pirate's call came first.
    EXPECT_EQ(kJump, TakeCalls());
    // "land" runs its own full six engine frames from the switch, then reaches the "Dust" on its
    // frame 1.
    driver.RunFrames(6);
    EXPECT_EQ("land", animator->currentState());
    EXPECT_EQ(1, animator->currentFrame());
    EXPECT_EQ(Calls_{"pirate.Pirate.Dust"}, TakeCalls());
}

TEST_F(AnimatorTest, AnEventMaySwapTheController) {
    auto other = std::make_shared<AnimatorController>();
    other->name = "ghost";
    other->states = {{"float", Clip("float", 2, true), ""}};
    auto empty = std::make_shared<AnimatorController>();
    empty->name = "empty";

    // At a frame-0 event, to a controller without states: the one playing is dropped.
    pirate->onCall = [this, empty](const std::string& operation) {
        if (operation != "Step") return;
        // Assigning here gives up the animator's reference to the controller whose event is being
        // fired. Play comes after it, so "idle" is looked up in the empty controller and logged as
        // missing, although the old one had it.
        animator->controller = empty;
        animator->Play("idle");
    };
    animator->Play("run");
    controller.reset();  // the animator alone keeps the pirate's controller alive
    // Twelve frames would bring "run" back to its frame 0 and a second "Step". The single call
    // expected below shows that the old clip stopped.
    driver.RunFrames(12);
    EXPECT_EQ("", animator->currentState());
    EXPECT_EQ(Calls_{"pirate.Pirate.Step"}, TakeCalls());
    EXPECT_TRUE(log.Contains("no state 'idle'"));

    // And on to another one, which starts in its first state.
    pirate->onCall = nullptr;
    animator->controller = other;
    // Seven engine frames get past the six of one clip frame, so the two-frame "float" shows its
    // frame 1.
    driver.RunFrames(7);
    EXPECT_EQ("float", animator->currentState());
    EXPECT_EQ(1, animator->currentFrame());
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndSettingsAreReadFromData) {
    const auto& type = engine::TypeOf<Animator>();
    ASSERT_NE(nullptr, engine::FindSetting(type, "controller"));
    ASSERT_NE(nullptr, engine::FindSetting(type, "speed"));
    engine::FindSetting(type, "speed")->Set(*animator, 2.0, nullptr);
    // A null in the data clears the controller, so the test has to put it back before running any
    // frames.
    engine::FindSetting(type, "controller")->Set(*animator, nullptr, nullptr);
    EXPECT_EQ(nullptr, animator->controller);
    animator->controller = controller;

    driver.RunFrames(3);  // 0.1 s at double speed
    EXPECT_EQ("idle", animator->currentState());
    EXPECT_EQ(1, animator->currentFrame());
    // Zero speed holds the frame while time goes on: at normal speed 60 engine frames would be ten
    // clip frames.
    animator->speed = 0.0f;
    driver.RunFrames(60);
    EXPECT_EQ(1, animator->currentFrame());
}

// At the fastest speed data allows, an update would pass tens of thousands of frames: it walks
// at most 64 (after frame 0's entry events), drops the rest of its time, and the next walks on.
TEST_F(AnimatorTest, AnUpdateWalksABoundedNumberOfFrames) {
    animator->Play("run");
    engine::FindSetting(engine::TypeOf<Animator>(), "speed")->Set(*animator, 1e6, nullptr);
    for (int update = 0; update < 2; ++update) {
        driver.RunFrames(1);
        const size_t steps = TakeCalls().size();  // "Step" on every frame 0 of the two-frame loop
        // Checked on both updates, so the second has to go on walking where the first gave up
        // instead of standing still.
        EXPECT_GT(steps, 0u);
        // One "Step" on entry and one for every two of the 64 frames walked: 33 at most.
        EXPECT_LE(steps, 1u + 64u / 2u);
    }
}

}  // namespace
