/*
 * Runs coroutine routines through whole engine frames and checks in which frame, and in what
 * order, they go on. Routines write words into the step list of a component, so a test reads their
 * progress from that list. A routine runs up to its first wait inside StartRoutine and after that
 * moves only when Frame is called, so even real-time waits follow the frame length passed in. The
 * later tests end a routine by its handle, by destroying its object, from within itself and by an
 * exception.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"

using engine::Engine;
using engine::Routine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Runner : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Runner";
    std::vector<std::string> steps;
    void OnLateFrame() override { steps.push_back("late"); }
};

// The wait is taken by value and so lives in the coroutine's own frame, while the runner is only
// referred to and must still exist whenever the routine resumes.
Routine WaitThenMark(Runner& runner, engine::detail::WaitAwaiter wait) {
    runner.steps.push_back("first");
    co_await wait;
    runner.steps.push_back("resumed");
}

class RoutineTest : public ::testing::Test {
protected:
    Runner& MakeRunner(const std::string& name = "runner") {
        return engine.CreateObject(name).AddComponent<Runner>();
    }
    // Frames until "resumed" appears, or -1 within the limit.
    int FramesUntilResumed(Runner& runner, int limit) {
        // Counting from 1 makes the result the number of frames run: 1 means the routine resumed
        // in the first frame after the call.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Frame(kFrame);
            if (std::find(runner.steps.begin(), runner.steps.end(), "resumed") != runner.steps.end()) return frame;
        }
        return -1;
    }
    Engine engine;
};

TEST_F(RoutineTest, WaitsByKindAndTimeScale) {
    struct Case {
        const char* name;
        engine::detail::WaitAwaiter wait;
        float timeScale;
        int expectedFrame;  // -1: still waiting after 120 frames
    };
    // A frame adds 1/60 s times the scale to the scaled clock: at 2.0 that is 1/30 s, so 0.5 s
    // takes 15 frames, and at 0.0 it never comes. Real and frame waits ignore the scale.
    const Case cases[] = {
        {"scaled 0.5 s", engine::WaitSeconds(0.5), 1.0f, 30},
        {"scaled 0.5 s at double speed", engine::WaitSeconds(0.5), 2.0f, 15},
        {"scaled 0.5 s while paused", engine::WaitSeconds(0.5), 0.0f, -1},
        {"real 0.5 s", engine::WaitRealtime(0.5), 1.0f, 30},
        {"real 0.5 s while paused", engine::WaitRealtime(0.5), 0.0f, 30},
        {"next frame", engine::WaitFrame(), 1.0f, 1},
        {"next frame while paused", engine::WaitFrame(), 0.0f, 1},
        {"end of frame", engine::WaitEndOfFrame(), 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An engine for each case keeps the time scale and any routine still waiting out of the
        // next one.
        Engine fresh;
        Runner& runner = fresh.CreateObject("r").AddComponent<Runner>();
        fresh.time().SetTimeScale(c.timeScale);
        runner.StartRoutine(WaitThenMark(runner, c.wait));
        // The first step ran inside the start call.
        ASSERT_EQ(std::vector<std::string>{"first"}, runner.steps);
        int frame = -1;
        // 120 frames are 2 s, four times the longest wait, so a routine still waiting then is held
        // by the time scale and not just late.
        for (int i = 1; i <= 120 && frame < 0; ++i) {
            fresh.Frame(kFrame);
            if (std::find(runner.steps.begin(), runner.steps.end(), "resumed") != runner.steps.end()) frame = i;
        }
        EXPECT_EQ(c.expectedFrame, frame);
    }
}

// Phases with nothing due skip the walk: a wait armed between them must still be seen.
TEST_F(RoutineTest, AShortWaitStartedBesideALongOneResumesOnTime) {
    struct Case {
        const char* name;
        engine::detail::WaitAwaiter wait;
    };
    for (const Case& c : {Case{"scaled", engine::WaitSeconds(0.5)}, Case{"real", engine::WaitRealtime(0.5)}}) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        Runner& patient = fresh.CreateObject("patient").AddComponent<Runner>();
        patient.StartRoutine(WaitThenMark(patient, engine::WaitSeconds(10.0)));
        // These frames pass with only the 10 s wait pending. If the engine went by that due time
        // alone, the short wait armed next would be noticed too late.
        for (int i = 0; i < 10; ++i) fresh.Frame(kFrame);
        Runner& runner = fresh.CreateObject("r").AddComponent<Runner>();
        runner.StartRoutine(WaitThenMark(runner, c.wait));
        int frame = -1;
        for (int i = 1; i <= 60 && frame < 0; ++i) {
            fresh.Frame(kFrame);
            if (std::find(runner.steps.begin(), runner.steps.end(), "resumed") != runner.steps.end()) frame = i;
        }
        EXPECT_EQ(frame, 30);
    }
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateFrameOfTheSameFrame) {
    Runner& runner = MakeRunner();
    // This frame's "late" entry is cleared away, so the exact comparison below sees one frame
    // only.
    engine.Frame(kFrame);
    runner.steps.clear();
    runner.StartRoutine(WaitThenMark(runner, engine::WaitEndOfFrame()));
    engine.Frame(kFrame);
    EXPECT_EQ((std::vector<std::string>{"first", "late", "resumed"}), runner.steps);
}

TEST_F(RoutineTest, HandleStopsAndReportsRunning) {
    Runner& runner = MakeRunner();
    engine::RoutineHandle handle = runner.StartRoutine(WaitThenMark(runner, engine::WaitSeconds(0.1)));
    EXPECT_TRUE(handle.IsRunning());
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    // 30 frames are 0.5 s, five times the 0.1 s wait, so -1 means the stop cancelled it.
    EXPECT_EQ(-1, FramesUntilResumed(runner, 30));
    handle.Stop();  // harmless twice
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDestroyed) {
    Runner& runner = MakeRunner();
    engine::RoutineHandle handle = runner.StartRoutine(WaitThenMark(runner, engine::WaitSeconds(0.1)));
    engine.Destroy(runner.object());
    // Destroy takes effect in the course of a frame. One frame is far less than the 0.1 s wait, so
    // the routine can't have ended by itself. The runner is gone afterwards, which is why only the
    // handle and the engine are asked.
    engine.Frame(kFrame);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(0u, engine.routines().RunningCount());
}

Routine Outer(Runner& runner, engine::RoutineHandle& inner) {
    runner.steps.push_back("outer");
    // Starting a routine from within another runs the inner one's first step at once, so "first"
    // is written before the outer routine reaches its own wait.
    inner = runner.StartRoutine(WaitThenMark(runner, engine::WaitFrame()));
    co_await engine::WaitFrame();
    runner.steps.push_back("outer done");
}

TEST_F(RoutineTest, RoutineMayStartAnotherAndEachRunsItsOwnSteps) {
    Runner& runner = MakeRunner();
    engine::RoutineHandle inner;
    runner.StartRoutine(Outer(runner, inner));
    EXPECT_EQ((std::vector<std::string>{"outer", "first"}), runner.steps);
    engine.Frame(kFrame);
    // Resumed in start order: the outer routine was started first.
    EXPECT_EQ((std::vector<std::string>{"outer", "first", "outer done", "resumed", "late"}), runner.steps);
    EXPECT_FALSE(inner.IsRunning());
}

// The handle must come by reference: it is still empty when the routine is created and gets its
// value once StartRoutine returns. The wait before Stop puts off its first use until then.
Routine StopsItself(Runner& runner, engine::RoutineHandle& self) {
    co_await engine::WaitFrame();
    self.Stop();
    runner.steps.push_back("after stop");  // a stop takes effect at the next wait
    co_await engine::WaitFrame();
    runner.steps.push_back("never");
}

TEST_F(RoutineTest, RoutineCanStopItself) {
    Runner& runner = MakeRunner();
    engine::RoutineHandle self;
    self = runner.StartRoutine(StopsItself(runner, self));
    // The first frame resumes the routine and the other two would be enough to get past its second
    // wait.
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_EQ(1, std::count(runner.steps.begin(), runner.steps.end(), "after stop"));
    EXPECT_EQ(0, std::count(runner.steps.begin(), runner.steps.end(), "never"));
}

Routine Throws() {
    // Without this wait the exception would be raised during StartRoutine and not in the frame.
    co_await engine::WaitFrame();
    throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, FailureInARoutineIsNotSwallowed) {
    Runner& runner = MakeRunner();
    runner.StartRoutine(Throws());
    EXPECT_THROW(engine.Frame(kFrame), std::runtime_error);
    // The failed routine no longer counts as running, though its exception left Frame early.
    EXPECT_EQ(0u, engine.routines().RunningCount());
}

}  // namespace
