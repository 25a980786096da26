/*
 * Checks when and in what order the engine creates, starts, runs, disables and destroys
 * components, through scene loads, delayed destruction, suspension and a move to the background.
 * Recorder components write "object.Moment" entries into a journal shared by all tests, and each
 * test compares entries or their positions. The fixture registers two scenes and a template, and
 * tests load a scene before they use its objects. To act in the middle of a frame, a test puts a
 * callback into the hook object of the "level" scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/system/Log.h"

using engine::Engine;
using engine::SceneObject;
using test::CountOf;
using test::IndexOf;
using test::Journal;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs a callback from inside OnFrame, so a test can act "during play".
class FrameHook : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "FrameHook";
    std::function<void(FrameHook&)> onFrame;
    void OnFrame() override {
        // The exchange empties the member before the call, so a callback runs once and may set a
        // new one. The function being run is held by a temporary until it returns.
        if (onFrame) std::exchange(onFrame, nullptr)(*this);
    }
};

class SceneLifecycleTest : public ::testing::Test {
protected:
    // The journal outlives a single test, so it is cleared first. Registering builds nothing yet:
    // the functions run on each load and capture nothing, so "level" can be loaded twice.
    void SetUp() override {
        Journal().clear();
        // Scene order: first, second, second/child. The early type goes first whatever its place.
        engine.RegisterScene("level", [](engine::SceneTree& e) {
            e.CreateObject("first").AddComponent<test::LateRecorder>();
            SceneObject& second = e.CreateObject("second");
            second.AddComponent<test::LateRecorder>();
            e.CreateObject("child", &second).AddComponent<test::EarlyRecorder>();
            e.CreateObject("hook").AddComponent<FrameHook>();
        });
        engine.RegisterScene("other", [](engine::SceneTree& e) { e.CreateObject("next").AddComponent<test::LateRecorder>(); });
        engine.RegisterTemplate("spawned", [](SceneObject& root) { root.AddComponent<test::LateRecorder>(); });
    }

    // Needs a scene that has the hook: after "other" is loaded the search gives null.
    FrameHook& Hook() { return *engine.FindFirst<FrameHook>(); }

    Engine engine;
};

TEST_F(SceneLifecycleTest, SceneLoadCreatesByOrderNumberThenSceneOrderAndStartsBeforeTheFirstFrame) {
    engine.LoadSceneNow("level");
    // Create and Enable come in pairs, component by component. The child is made third but leads,
    // because its type has order -10.
    EXPECT_EQ((std::vector<std::string>{"child.Create", "child.Enable", "first.Create", "first.Enable",
                                        "second.Create", "second.Enable"}),
              Journal());
    Journal().clear();
    engine.Frame(0.02);  // exactly one physics step
    // Each phase goes through all components before the next phase begins, and the starts come
    // ahead of the physics step.
    EXPECT_EQ((std::vector<std::string>{"child.Start", "first.Start", "second.Start", "child.PhysicsStep",
                                        "first.PhysicsStep", "second.PhysicsStep", "child.Frame", "first.Frame",
                                        "second.Frame", "child.LateFrame", "first.LateFrame", "second.LateFrame"}),
              Journal());
    EXPECT_EQ("level", engine.activeSceneName());
}

TEST_F(SceneLifecycleTest, ObjectMadeDuringPlayIsCreatedAtOnceAndStartedBeforeItsFirstPhysicsStep) {
    engine.LoadSceneNow("level");
    engine.Frame(kFrame);
    Hook().onFrame = [this](FrameHook&) {
        Journal().push_back("creator.before");
        engine.Instantiate(*engine.FindTemplate("spawned"), {1, 2});
        Journal().push_back("creator.after");
    };
    Journal().clear();
    // One frame of 1/60 s is shorter than the 0.02 s physics step and may run none. Three make
    // 0.05 s, enough for at least two steps.
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);

    // Neighbouring positions show that the copy is created and enabled inside Instantiate, with
    // nothing in between. Its start comes only after the callback.
    EXPECT_EQ(IndexOf("creator.before") + 1, IndexOf("spawned.Create"));
    EXPECT_EQ(IndexOf("spawned.Enable") + 1, IndexOf("creator.after"));
    long start = IndexOf("spawned.Start");
    ASSERT_GT(start, IndexOf("creator.after"));
    EXPECT_LT(start, IndexOf("spawned.PhysicsStep"));
    EXPECT_LT(start, IndexOf("spawned.Frame"));
    EXPECT_EQ(1, CountOf("spawned.Start"));
    // The template itself is never created or started.
    EXPECT_EQ(1, CountOf("spawned.Create"));
}

TEST_F(SceneLifecycleTest, AWalkCallsThoseThereWhenItBeganAndAddedOnesJoinInOrderAfterIt) {
    engine.LoadSceneNow("level");
    // After the hook in call order, so its walk reaches "late" after the hook has run.
    engine.CreateObject("late").AddComponent<test::LateRecorder>();
    engine.Frame(kFrame);
    Hook().onFrame = [this](FrameHook&) {
        // This object already has a late recorder, so from here on two components write entries
        // that begin with "first.", and the counts below tell whether one or both were called.
        engine.FindObject("first")->AddComponent<test::EarlyRecorder>();
        SceneObject& late = *engine.FindObject("late");
        late.RemoveComponent(*late.GetComponent<test::LateRecorder>());
    };
    Journal().clear();
    engine.Frame(kFrame);
    EXPECT_EQ(1, CountOf("first.Frame"));  // the one added waits for the next walk
    EXPECT_EQ(-1, IndexOf("late.Frame"));  // removed before the walk reached it
    EXPECT_EQ(-1, IndexOf("late.LateFrame"));
    // The added one starts before the next phase and takes part in it.
    EXPECT_LT(IndexOf("first.Start"), IndexOf("first.LateFrame"));
    EXPECT_EQ(2, CountOf("first.LateFrame"));

    Journal().clear();
    engine.Frame(kFrame);
    std::vector<std::string> frames;
    // The dot in the suffix matters: "first.LateFrame" ends with "Frame" too, but not with
    // ".Frame".
    for (const std::string& entry : Journal())
        if (entry.ends_with(".Frame")) frames.push_back(entry);
    // Early ones by creation, then the rest: the added one comes after child, before first's own.
    EXPECT_EQ((std::vector<std::string>{"child.Frame", "first.Frame", "first.Frame", "second.Frame"}), frames);
}

TEST_F(SceneLifecycleTest, SceneLoadHappensAtTheEndOfTheFrame) {
    engine.LoadSceneNow("level");
    engine.Frame(kFrame);
    // LoadScene only asks for the change. The hook calling it belongs to the scene to be removed,
    // and the old scene still gets its whole late phase.
    Hook().onFrame = [this](FrameHook&) { engine.LoadScene("other"); };
    Journal().clear();
    engine.Frame(kFrame);
    EXPECT_LT(IndexOf("second.LateFrame"), IndexOf("second.Destroy"));
    EXPECT_LT(IndexOf("second.Destroy"), IndexOf("next.Create"));
    // Leaves before their parents.
    EXPECT_LT(IndexOf("child.Destroy"), IndexOf("second.Destroy"));
    EXPECT_EQ("other", engine.activeSceneName());
    EXPECT_EQ(nullptr, engine.FindFirst<FrameHook>());
}

TEST_F(SceneLifecycleTest, UnknownSceneLogsAndStays) {
    engine.LoadSceneNow("level");
    // The capture is set up before the request, so it catches the message whether it is logged by
    // the call or at the end of the frame.
    engine::LogCapture log;
    engine.LoadScene("nowhere");
    engine.Frame(kFrame);
    EXPECT_EQ("level", engine.activeSceneName());
    EXPECT_TRUE(log.Contains("nowhere"));
}

TEST_F(SceneLifecycleTest, KeptObjectSurvivesLoads) {
    engine.LoadSceneNow("level");
    SceneObject& kept = engine.CreateObject("music");
    kept.AddComponent<test::LateRecorder>();
    engine.KeepAcrossLoads(kept);
    engine::Ref<SceneObject> ref(kept);
    // Two loads in a row, so the object has to be kept each time and not just once.
    engine.LoadScene("other");
    engine.Frame(kFrame);
    engine.LoadScene("level");
    engine.Frame(kFrame);
    ASSERT_TRUE(ref);
    EXPECT_EQ(0, CountOf("music.Destroy"));
    EXPECT_NE(nullptr, engine.FindFirst<test::LateRecorder>());
}

TEST_F(SceneLifecycleTest, AKeptObjectsDelayedDestroySurvivesALoad) {
    engine.LoadSceneNow("level");
    SceneObject& kept = engine.CreateObject("overlay");
    engine.KeepAcrossLoads(kept);
    engine::Ref<SceneObject> ref(kept);
    engine.Destroy(kept, 0.05f);
    engine.LoadSceneNow("other");
    // Six frames are 0.1 s, twice the delay. The load came while the destruction was still
    // pending, so an empty ref shows that it was carried over.
    for (int i = 0; i < 6; ++i) engine.Frame(kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(SceneLifecycleTest, DestroyWaitsForTheFrameEndAndEmptiesRefs) {
    engine.LoadSceneNow("level");
    SceneObject& second = *engine.FindObject("second");
    engine::Ref<SceneObject> objectRef(second);
    // Refers to a component on the child, to show that destroying the parent empties refs into its
    // subtree as well.
    engine::Ref<test::EarlyRecorder> childRef(second.GetComponentInChildren<test::EarlyRecorder>());
    engine.Destroy(second, 0.5f);
    engine.Frame(kFrame);
    EXPECT_TRUE(objectRef);
    // With the frame before, this makes 31 frames or about 0.517 s, just past the 0.5 s delay. The
    // plain reference to the object must not be used after this.
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(1, CountOf("second.Destroy"));
    EXPECT_LT(IndexOf("child.Disable"), IndexOf("child.Destroy"));
}

TEST_F(SceneLifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    engine.RegisterScene("dormant", [](engine::SceneTree& e) {
        SceneObject& sleeper = e.CreateObject("sleeper");
        // Switched off before the recorder is added, so the component never sits on an active
        // object during the load.
        sleeper.SetActive(false);
        sleeper.AddComponent<test::LateRecorder>();
    });
    engine.LoadSceneNow("dormant");
    engine.Frame(kFrame);
    EXPECT_EQ(-1, IndexOf("sleeper.Create"));
    // Passing true lets the search find components on inactive objects. After the activation the
    // plain search is enough.
    engine.FindFirst<test::LateRecorder>(true)->object().SetActive(true);
    // Position 0 means that the journal was empty until now: the activation itself created the
    // component, without waiting for a frame.
    EXPECT_EQ(0, IndexOf("sleeper.Create"));
    engine.Frame(kFrame);
    EXPECT_EQ(1, CountOf("sleeper.Start"));
    engine.FindFirst<test::LateRecorder>()->object().SetActive(false);
    EXPECT_EQ(1, CountOf("sleeper.Disable"));
}

// The text is taken by value because the routine uses it after the wait, when a temporary string
// made for the call would be gone.
engine::Routine Mark(engine::detail::WaitAwaiter wait, std::string entry) {
    co_await wait;
    Journal().push_back(std::move(entry));
}

TEST_F(SceneLifecycleTest, ASuspendedSceneStandsStillWhileHooksAndDueDestructionGoOn) {
    engine.LoadSceneNow("level");
    engine.Frame(kFrame);
    int hooks = 0;
    for (auto phase : {engine::FramePhase::Begin, engine::FramePhase::Draw, engine::FramePhase::End})
        engine.AddHook(phase, [&hooks] { ++hooks; });
    auto& first = *engine.FindFirst<test::LateRecorder>();
    // Suspensions are counted, so each needs its own Resume before the scene goes on.
    engine.Suspend();
    engine.Suspend();  // two panels
    // One routine for each kind of wait, all armed while the scene is held. None may resume until
    // it goes on, not even the real-time one.
    for (auto wait : {engine::WaitFrame(), engine::WaitEndOfFrame(), engine::WaitRealtime(0.05), engine::WaitSeconds(0.05)})
        first.StartRoutine(Mark(wait, "resumed"));
    engine.Instantiate(*engine.FindTemplate("spawned"), {0.0f, 0.0f});
    // The first destruction is due at once and happens while suspended. The second has a delay on
    // a clock that stands still, so it stays pending.
    engine.Destroy(*engine.FindObject("second"));
    engine.Destroy(*engine.FindObject("hook"), 0.05f);
    // A copy, not a reference, since a reference would show the later values too and make the
    // comparisons below meaningless.
    const engine::Time clocks = engine.time();
    Journal().clear();
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);

    // Only the destruction that was due: no starts, moments or routines.
    EXPECT_EQ(1, CountOf("second.Destroy"));
    for (const std::string& entry : Journal())
        EXPECT_TRUE(entry.ends_with(".Disable") || entry.ends_with(".Destroy")) << entry;
    // Three hooks in each of 30 frames make 90 calls, so no frame left out a phase.
    EXPECT_EQ(hooks, 90);
    EXPECT_NE(engine.FindObject("hook"), nullptr);
    EXPECT_TRUE(engine.time().held());
    EXPECT_DOUBLE_EQ(engine.time().time(), clocks.time());
    EXPECT_DOUBLE_EQ(engine.time().unscaledTime(), clocks.unscaledTime());
    // 30 frames add 0.5 s to this clock alone. The scaled and unscaled clocks have not moved.
    EXPECT_NEAR(engine.time().realTime(), clocks.realTime() + 0.5, 1e-9);

    engine.Resume();
    engine.Frame(kFrame);
    EXPECT_EQ(0, CountOf("resumed"));  // one panel is still up
    engine.Resume();
    // Two suspensions were matched by two resumes, so a third has nothing to undo and throws.
    EXPECT_THROW(engine.Resume(), std::logic_error);
    Journal().clear();
    // Three frames are 0.05 s, just what the two timed waits and the hook's delayed destruction
    // need once the clocks run again.
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_FALSE(engine.time().held());
    EXPECT_EQ(1, CountOf("spawned.Start"));
    EXPECT_EQ(4, CountOf("resumed"));  // 0.05 s after the scene went on
    EXPECT_EQ(engine.FindObject("hook"), nullptr);
}

TEST_F(SceneLifecycleTest, GoingToTheBackgroundTellsTheStartedAtOnceInCreationOrder) {
    engine.LoadSceneNow("level");
    Journal().clear();
    // Loaded a moment ago: the scene starts as its first frame would start it, then hears it.
    engine.SetInBackground(true);
    EXPECT_EQ((std::vector<std::string>{"child.Start", "first.Start", "second.Start", "child.EnterBackground",
                                        "first.EnterBackground", "second.EnterBackground"}),
              Journal());
    Journal().clear();
    // Only the change from foreground to background is told. Repeating it writes nothing, and
    // neither does coming back.
    engine.SetInBackground(true);  // still there: nothing new
    engine.SetInBackground(false);
    EXPECT_TRUE(Journal().empty());

    engine.FindObject("first")->SetActive(false);
    engine.Suspend();
    engine.Instantiate(*engine.FindTemplate("spawned"), {0.0f, 0.0f});
    // Clears away what the deactivation and the new copy have just written, so that only the
    // background entries are compared.
    Journal().clear();
    // Under a panel: the copy made there does not start, and is not told; the inactive is not told.
    engine.SetInBackground(true);
    EXPECT_EQ((std::vector<std::string>{"child.EnterBackground", "second.EnterBackground"}), Journal());
    // Matches the Suspend above.
    engine.Resume();
}

// Only overridden moments are called; the detection must see through the type's own methods.
TEST(ComponentTypeTest, KnowsWhichMomentsATypeOverrides) {
    // The hook overrides OnFrame alone, so the other moments must read as absent although the base
    // class declares them.
    const auto& hook = engine::TypeOf<FrameHook>();
    EXPECT_TRUE(hook.Has(engine::Moment::Frame));
    EXPECT_FALSE(hook.Has(engine::Moment::PhysicsStep));
    EXPECT_FALSE(hook.Has(engine::Moment::Create));
    EXPECT_FALSE(hook.Has(engine::Moment::EnterBackground));
    EXPECT_TRUE(engine::TypeOf<test::LateRecorder>().Has(engine::Moment::EnterBackground));
    // Lower numbers go first, which is why the child leads in the orders expected above.
    EXPECT_EQ(-10, engine::TypeOf<test::EarlyRecorder>().order);
}

}  // namespace
