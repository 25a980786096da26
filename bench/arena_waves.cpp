// An arena played headless for 100 waves by a pirate who kills each skeleton the frame after it
// starts, so he is never struck and never dies. Every replacement starts a rum chain that never
// stops, and nobody drinks: what is alive must still stay bounded, and a frame at wave 100 cost
// no more than one at wave 10. Prints the objects alive and the frame cost at both waves and
// their ratio, and how much faster than real time the whole run plays; fails past the goals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/RatioReporter.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRegistration.h"
#include "engine/content/LevelLayout.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"
#include "game/GameComponents.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/Spawner.h"
#include "game/pirate/Pirate.h"
#include "game/services/GPS.h"
#include "game/shared/ProcessState.h"
#include "game/shared/State.h"
#include "game/world/Rum.h"

namespace {

constexpr int kEarlyWave = 10;
constexpr int kLateWave = 100;
constexpr double kFrameCostLimit = 1.2;  // wave 100 over wave 10
constexpr size_t kBottleCap = 3;
constexpr int kRounds = 5;  // the benchmarks take turns, so a busy machine hurts all alike
constexpr double kFrame = engine::HeadlessDriver::kFrameSeconds;
// A wave lasts the 4 s a dead skeleton takes to go plus the 1 s wait: the frames timed at a wave.
constexpr int kWaveFrames = 300;
constexpr int kBlow = 1000000;
const char* const kSkeletons[] = {"SkeletonSword", "SkeletonQuick", "SkeletonHeavy"};

// The arena level (a platformer level's frame, with the spawner, the rum's drop point and no
// winning end) on a shipped level's beach, with the pirate where that level starts him, the
// spawner where its first skeleton stood, every kind of skeleton, and the rum's drop point out
// of his reach.
constexpr const char* kStage = "map1";
constexpr engine::Vec2 kPirateAt{2.5f, 2.05f};
constexpr engine::Vec2 kSpawnerAt{12.0f, 2.0f};
constexpr engine::Vec2 kRumPointAt{30.0f, 2.0f};

void BuildArena(engine::SceneTree& tree, const engine::ContentLibrary& library) {
    engine::SceneObject& level = tree.Instantiate(*tree.FindTemplate("ArenaLevel"), {0.0f, 0.0f});
    for (const auto& child : level.children()) {
        if (child->name() == "Stage") engine::BuildLevelLayout(tree, *child, *library.Get<engine::LevelLayout>(kStage));
        if (child->name() == "Spawn") child->transform().SetPosition(kPirateAt);
        if (child->name() == "RumPoint") child->transform().SetPosition(kRumPointAt);
        if (child->name() == "Spawner") {
            child->transform().SetPosition(kSpawnerAt);
            auto& spawner = *child->GetComponent<game::Spawner>();
            spawner.skeletons.clear();
            for (const char* name : kSkeletons)
                spawner.skeletons.emplace_back(const_cast<engine::SceneObject*>(tree.FindTemplate(name)));
        }
    }
}

class Arena {
public:
    Arena() : library_(engine::ContentDirectory()) {
        engine::Log::SetEchoToStderr(false);
        game::ProcessState::Reset();
        game::RegisterGameComponents();
        engine::RegisterContent(engine_, library_);
        game::GPS::Bind(&engine_);  // each kill reports to the games service
        engine_.RegisterScene("arena", [this](engine::SceneTree& tree) { BuildArena(tree, library_); });
        engine_.LoadSceneNow("arena");
    }
    ~Arena() { engine::Log::SetEchoToStderr(true); }

    // One frame, then the pirate's blow at the skeleton that started in it. Only a change in
    // the scene's objects sends him looking for a new one.
    void Step() {
        engine_.Frame(kFrame);
        if (target_ && !target_->IsDead()) target_->TakeDamage(kBlow);
        if (engine_.layoutVersion() == seenLayout_) return;
        seenLayout_ = engine_.layoutVersion();
        for (game::Skeleton* skeleton : engine_.FindAll<game::Skeleton>())
            if (!skeleton->IsDead() && skeleton != target_.Get()) {
                target_ = skeleton;
                ++placed_;
            }
    }
    // Until the skeleton of that wave is in play (the opening one is wave 0).
    void PlayUntilWave(int wave) {
        while (placed_ - 1 < wave) Step();
    }

    size_t Objects() {
        size_t count = 0;
        engine_.VisitObjects([&](engine::SceneObject&) { ++count; });
        return count;
    }
    size_t Bottles() { return engine_.FindAll<game::Rum>().size(); }
    bool PirateAlive() { return engine_.FindFirst<game::Pirate>()->state != game::State::dead; }
    double Played() { return engine_.time().time(); }

private:
    engine::ContentLibrary library_;
    engine::Engine engine_;
    engine::Ref<game::Skeleton> target_;
    uint64_t seenLayout_ = 0;
    int placed_ = 0;
};

// What the whole run found at the start of waves; the same in every round.
struct Census {
    size_t objects = 0;
    size_t bottles = 0;
};
Census early, late;
size_t mostBottles = 0;
bool pirateDied = false;
double played = 0.0;  // seconds of game time

void WholeRun(benchmark::State& state) {
    for (auto _ : state) {
        Arena arena;
        for (int wave = 1; wave <= kLateWave; ++wave) {
            arena.PlayUntilWave(wave);
            state.PauseTiming();
            const Census now{arena.Objects(), arena.Bottles()};
            if (wave == kEarlyWave) early = now;
            if (wave == kLateWave) late = now;
            mostBottles = std::max(mostBottles, now.bottles);
            state.ResumeTiming();
        }
        pirateDied = pirateDied || !arena.PirateAlive();
        played = arena.Played();
    }
}

void FrameAtWave(benchmark::State& state) {
    Arena arena;
    arena.PlayUntilWave(static_cast<int>(state.range(0)));
    for (auto _ : state) arena.Step();
}

std::string FrameRun(int wave) {
    return "arena/frame/" + std::to_string(wave) + "/iterations:" + std::to_string(kWaveFrames);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("arena/run", WholeRun)->Iterations(1)->Unit(benchmark::kMillisecond);
        for (int wave : {kEarlyWave, kLateWave})
            benchmark::RegisterBenchmark("arena/frame", FrameAtWave)
                ->Arg(wave)
                ->Iterations(kWaveFrames)
                ->Unit(benchmark::kMicrosecond);
    }
    BestOfReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bool met = true;
    const double earlyFrame = reporter.Best(FrameRun(kEarlyWave));
    const double lateFrame = reporter.Best(FrameRun(kLateWave));
    if (earlyFrame > 0 && lateFrame > 0) {
        const double ratio = lateFrame / earlyFrame;
        met = met && ratio <= kFrameCostLimit;
        std::printf("arena frame: wave %d %.2f us, wave %d %.2f us, ratio %.2f%s\n", kEarlyWave, earlyFrame,
                    kLateWave, lateFrame, ratio, ratio <= kFrameCostLimit ? "" : "  (over the goal)");
    }
    const double run = reporter.Best("arena/run/iterations:1");
    if (run > 0) {
        const bool bounded = mostBottles <= kBottleCap && late.objects <= early.objects + (kBottleCap - early.bottles);
        met = met && bounded && !pirateDied;
        std::printf("arena objects alive: wave %d %zu (%zu bottles), wave %d %zu (%zu bottles), ratio %.2f%s\n",
                    kEarlyWave, early.objects, early.bottles, kLateWave, late.objects, late.bottles,
                    static_cast<double>(late.objects) / static_cast<double>(early.objects),
                    bounded ? "" : "  (not bounded)");
        // The run was reported in milliseconds.
        std::printf("arena run: %d waves, %.0f s of play in %.0f ms, %.0f times real time%s\n", kLateWave, played, run,
                    played * 1000.0 / run, pirateDied ? "  (the pirate died)" : "");
    }
    benchmark::Shutdown();
    std::fflush(stdout);
    if (reporter.failed() || !met) std::fprintf(stderr, "arena waves: a goal was missed; see above\n");
    return reporter.failed() || !met ? 1 : 0;
}
