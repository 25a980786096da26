// The game's first level with a crowd of N skeletons (or vases) beside it, through every cost
// that should grow with N and nothing more: loading and starting the scene, a headless frame, a
// drawn frame, destroying the crowd and unloading the scene. Prints each cost at the larger N
// over the smaller and fails when one grows faster than the work (a ratio above kLinearLimit);
// then prints what one headless frame of the level alone costs, and drawing it, to compare
// builds by.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRegistration.h"
#include "engine/content/SceneFile.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/physics/Collider.h"
#include "engine/render/SdlOffscreenCanvas.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"
#include "game/GameComponents.h"
#include "game/shared/ProcessState.h"

namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 3000;
// Three times the crowd may cost a little over three times as much (caches), never 9 times.
constexpr double kLinearLimit = 3.5;
constexpr int kRounds = 5;  // sizes take turns, so a busy machine hurts both alike
constexpr const char* kLevel = "map1";
constexpr double kFrame = engine::HeadlessDriver::kFrameSeconds;
// Long enough for the crowd to land and its bodies to fall asleep, as a level's do.
constexpr int kSettleFrames = 120;
constexpr engine::SizeI kScreen{960, 640};

// Wider apart than a skeleton's trigger, so no two members touch; past the level's finish,
// so none meets the pirate.
constexpr float kSpacing = 3.0f;
constexpr float kFirstX = 100.0f;
// Members stand on floors a few of them wide, as a level's ground is a few long boxes. One floor
// under the whole crowd would hold every contact, and the physics library looks through a
// body's contacts for each new one. Members start a little above it, out of contact: the
// library's impact solver looks through every contact for each impact, so a crowd landing in
// the timed load frame would time the library rather than the engine.
constexpr int kMembersPerFloor = 10;
constexpr float kFloorHeight = 1.0f;
constexpr float kDropHeight = 0.5f;

struct Crowd {
    const char* name;
    const char* templateName;
};
const Crowd kCrowds[] = {{"skeletons", "SkeletonSword"}, {"vases", "Vase"}};

// An engine with the game's content, the level and the level with a crowd on its stage.
class Level {
public:
    Level() : library_(engine::ContentDirectory()) {
        engine::Log::SetEchoToStderr(false);
        game::ProcessState::Reset();
        game::RegisterGameComponents();
        engine::RegisterContent(engine_, library_);
        engine_.device().screenSize = kScreen;
        engine_.RegisterScene("empty", [](engine::SceneTree&) {});
        engine_.RegisterScene("crowded", [this](engine::SceneTree& tree) { BuildCrowded(tree); });
    }
    ~Level() { engine::Log::SetEchoToStderr(true); }

    engine::Engine& engine() { return engine_; }

    // Loaded and through its scene start and first physics step. Until that step the physics
    // library keeps every new body in a list that it searches through for each body removed.
    void Load(const Crowd& crowd, int count) {
        crowd_ = &crowd;
        count_ = count;
        engine_.LoadSceneNow("crowded");
        RunUntilPhysicsStep();
    }
    void LoadAlone() {
        engine_.LoadSceneNow(kLevel);
        RunUntilPhysicsStep();
    }
    void RunUntilPhysicsStep() {
        for (double run = 0.0; run < engine::Time::kFixedDelta; run += kFrame) engine_.Frame(kFrame);
    }
    void Settle() {
        for (int i = 0; i < kSettleFrames; ++i) engine_.Frame(kFrame);
    }
    void DestroyCrowd() {
        for (const engine::Ref<engine::SceneObject>& member : members_)
            if (member) engine_.Destroy(*member);
        engine_.Frame(kFrame);
    }
    void Unload() { engine_.LoadSceneNow("empty"); }

private:
    void BuildCrowded(engine::SceneTree& tree) {
        engine::BuildSceneFile(tree, library_, kLevel);
        engine::SceneObject* stage = tree.FindObject("Stage");
        const engine::SceneObject* member = tree.FindTemplate(crowd_->templateName);
        members_.clear();
        const float floorWidth = kSpacing * kMembersPerFloor;
        for (int i = 0; i < count_; ++i) {
            const float x = kFirstX + kSpacing * static_cast<float>(i);
            if (i % kMembersPerFloor == 0) {
                engine::SceneObject& floor = tree.CreateObject("Floor", stage);
                floor.transform().SetPosition({x + (floorWidth - kSpacing) / 2.0f, -kFloorHeight / 2.0f});
                floor.AddComponent<engine::BoxCollider>().SetSize({floorWidth, kFloorHeight});
            }
            members_.emplace_back(tree.Instantiate(*member, {x, kDropHeight}, 0.0f, stage));
        }
    }

    engine::ContentLibrary library_;
    engine::Engine engine_;
    const Crowd* crowd_ = nullptr;
    int count_ = 0;
    std::vector<engine::Ref<engine::SceneObject>> members_;
};

// Each cost runs in a level of its own, warmed by one load so templates are built already.
using Cost = void (*)(benchmark::State&, Level&, const Crowd&, int);

void LoadCost(benchmark::State& state, Level& level, const Crowd& crowd, int count) {
    for (auto _ : state) {
        level.Load(crowd, count);
        state.PauseTiming();
        level.Unload();
        state.ResumeTiming();
    }
}

void FrameCost(benchmark::State& state, Level& level, const Crowd& crowd, int count) {
    level.Load(crowd, count);
    level.Settle();
    for (auto _ : state) level.engine().Frame(kFrame);
}

// Draws the scene as it stands on the software renderer, once an iteration.
void PaintEachIteration(benchmark::State& state, engine::Engine& engine) {
    engine::OffscreenCanvas canvas(kScreen);
    for (auto _ : state) {
        engine.Paint(canvas.target());
        canvas.target().EndFrame();
        benchmark::DoNotOptimize(canvas.PixelAt(0, 0));  // the software renderer draws on flush
    }
}

void DrawCost(benchmark::State& state, Level& level, const Crowd& crowd, int count) {
    level.Load(crowd, count);
    level.Settle();
    PaintEachIteration(state, level.engine());
}

void DestroyCost(benchmark::State& state, Level& level, const Crowd& crowd, int count) {
    for (auto _ : state) {
        state.PauseTiming();
        level.Load(crowd, count);
        level.Settle();
        state.ResumeTiming();
        level.DestroyCrowd();
    }
}

void UnloadCost(benchmark::State& state, Level& level, const Crowd& crowd, int count) {
    for (auto _ : state) {
        state.PauseTiming();
        level.Load(crowd, count);
        level.Settle();
        state.ResumeTiming();
        level.Unload();
    }
}

struct Phase {
    const char* name;
    Cost cost;
    int iterations;
};
const Phase kPhases[] = {
    {"load", LoadCost, 5}, {"frame", FrameCost, 60}, {"draw", DrawCost, 20}, {"destroy", DestroyCost, 5},
    {"unload", UnloadCost, 5}};

void LevelFrameCost(benchmark::State& state) {
    Level level;
    level.LoadAlone();
    level.Settle();
    for (auto _ : state) level.engine().Frame(kFrame);
}
constexpr int kLevelFrames = 2000;

// The level's sea and sky reach far past the screen: what drawing it costs.
void LevelDrawCost(benchmark::State& state) {
    Level level;
    level.LoadAlone();
    level.Settle();
    PaintEachIteration(state, level.engine());
}
constexpr int kLevelDraws = 50;
const std::string kLevelDraw = std::string(kLevel) + "/draw";

std::string NameOf(const Crowd& crowd, const Phase& phase) { return std::string(crowd.name) + "/" + phase.name; }

std::string RunName(const std::string& name, int count, int iterations) {
    return name + "/" + std::to_string(count) + "/iterations:" + std::to_string(iterations);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (int round = 0; round < kRounds; ++round) {
        for (const Crowd& crowd : kCrowds)
            for (const Phase& phase : kPhases)
                for (int count : {kSmall, kLarge})
                    benchmark::RegisterBenchmark(NameOf(crowd, phase).c_str(),
                                                 [&crowd, &phase](benchmark::State& state) {
                                                     Level level;
                                                     const int size = static_cast<int>(state.range(0));
                                                     level.Load(crowd, size);  // builds the templates
                                                     level.Unload();
                                                     phase.cost(state, level, crowd, size);
                                                 })
                        ->Arg(count)
                        ->Iterations(phase.iterations)
                        ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(kLevel, LevelFrameCost)->Iterations(kLevelFrames)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(kLevelDraw.c_str(), LevelDrawCost)
            ->Iterations(kLevelDraws)
            ->Unit(benchmark::kMicrosecond);
    }
    BestOfReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bool linear = true;
    for (const Crowd& crowd : kCrowds)
        for (const Phase& phase : kPhases) {
            const std::string name = NameOf(crowd, phase);
            const double small = reporter.Best(RunName(name, kSmall, phase.iterations));
            const double large = reporter.Best(RunName(name, kLarge, phase.iterations));
            if (small <= 0 || large <= 0) continue;  // filtered out
            const double ratio = large / small;
            const bool fits = ratio <= kLinearLimit;
            linear = linear && fits;
            std::printf("scene scaling %s N=%d/N=%d = %.2f%s\n", name.c_str(), kLarge, kSmall, ratio,
                        fits ? "" : "  (grows faster than the crowd)");
        }
    const double levelFrame = reporter.Best(std::string(kLevel) + "/iterations:" + std::to_string(kLevelFrames));
    if (levelFrame > 0) std::printf("%s headless frame: %.2f us\n", kLevel, levelFrame);
    const double levelDraw = reporter.Best(kLevelDraw + "/iterations:" + std::to_string(kLevelDraws));
    if (levelDraw > 0)
        std::printf("%s drawn at %dx%d on the software renderer: %.2f us\n", kLevel, kScreen.w, kScreen.h, levelDraw);
    benchmark::Shutdown();
    std::fflush(stdout);
    if (reporter.failed()) std::fprintf(stderr, "scene scaling: a run failed; see above\n");
    if (!linear) std::fprintf(stderr, "scene scaling: a cost grows faster than the crowd; see above\n");
    return reporter.failed() || !linear ? 1 : 0;
}
