/*
 * Checks what taking a behaviour off a living object does to its callbacks, its running routine
 * and the references to it. One test removes a recorder while its object is still being created,
 * the other after a frame has run. Both clear the shared journal, run frames by hand, then read
 * the journal or the tick count to see what still ran.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using engine::Engine;
using engine::SceneObject;
using test::CountOf;
using test::IndexOf;
using test::Journal;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Created before the recorders; takes the first recorder off its object on creation.
class Remover : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Remover";
    // The template adds this after the recorder, so -50 against the recorder's 0 is what lets it
    // act first.
    static void Describe(engine::TypeBuilder<Remover>& type) { type.Order(-50); }
    void OnCreate() override {
        if (auto* victim = GetComponent<test::LateRecorder>()) object().RemoveComponent(*victim);
    }
};

// Counts its routine's steps, so a test can see the routine stop.
class Ticker : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Ticker";
    // Static, so it can still be read once the component is gone; a test has to reset it.
    static inline int ticks = 0;
    void OnStart() override { StartRoutine(Tick()); }

private:
    engine::Routine Tick() {
        while (true) {
            ++ticks;
            // Without this suspension the endless loop would not hand control back to the engine.
            co_await engine::WaitFrame();
        }
    }
};

TEST(RemoveComponentTest, RemovalDuringCreationSkipsTheRemovedAndCreatesTheRest) {
    Journal().clear();
    Engine engine;
    engine.RegisterScene("empty", [](engine::SceneTree&) {});
    engine.RegisterTemplate("pirate", [](SceneObject& root) {
        root.AddComponent<test::LateRecorder>();
        root.AddComponent<Remover>();
        root.CreateChild("hand").AddComponent<test::LateRecorder>();
    });
    engine.LoadSceneNow("empty");
    SceneObject& copy = engine.Instantiate(*engine.FindTemplate("pirate"), {0, 0});
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);

    EXPECT_EQ(nullptr, copy.GetComponent<test::LateRecorder>());
    EXPECT_EQ(-1, IndexOf("pirate.Create"));
    EXPECT_EQ(-1, IndexOf("pirate.Start"));
    EXPECT_EQ(1, CountOf("hand.Create"));
    EXPECT_GT(CountOf("hand.PhysicsStep"), 0);
}

TEST(RemoveComponentTest, RemovedBehaviourEndsLikeADestroyedOneAndTheObjectLivesOn) {
    Journal().clear();
    Ticker::ticks = 0;
    Engine engine;
    engine.RegisterScene("level", [](engine::SceneTree& e) {
        SceneObject& deck = e.CreateObject("deck");
        deck.AddComponent<test::LateRecorder>();
        deck.AddComponent<Ticker>();
    });
    engine.LoadSceneNow("level");
    engine.Frame(kFrame);
    SceneObject& deck = *engine.FindObject("deck");
    // Taken before the removal, so the test can watch both references turn false.
    engine::Ref<test::LateRecorder> recorderRef(deck.GetComponent<test::LateRecorder>());
    engine::Ref<Ticker> tickerRef(deck.GetComponent<Ticker>());
    const int ticksBefore = Ticker::ticks;

    deck.RemoveComponent(*deck.GetComponent<Ticker>());
    deck.RemoveComponent(*recorderRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(tickerRef);
    EXPECT_EQ(nullptr, deck.GetComponent<test::LateRecorder>());
    EXPECT_LT(IndexOf("deck.Disable"), IndexOf("deck.Destroy"));

    // Drops the entries written so far, so anything found after the next frames comes from a
    // behaviour that should have stopped.
    Journal().clear();
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(ticksBefore, Ticker::ticks);
    EXPECT_EQ(&deck, engine.FindObject("deck"));
}

}  // namespace
