// Runs the engine's way of doing something against a bare baseline in the same process and
// prints how many times slower the engine is, per size.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Keeps the fastest round of each benchmark: noise from the machine only ever adds time.
class BestOfReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            if (run.error_occurred) {
                failed_ = true;
                continue;
            }
            Times& best = best_.try_emplace(run.benchmark_name()).first->second;
            best.cpu = std::min(best.cpu, run.GetAdjustedCPUTime());
            best.real = std::min(best.real, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Best(const std::string& name, bool realTime = false) const {
        auto found = best_.find(name);
        if (found == best_.end()) return 0.0;
        return realTime ? found->second.real : found->second.cpu;
    }
    // A run stopped with an error (the two sides did not agree, say).
    bool failed() const { return failed_; }

private:
    struct Times {
        double cpu = std::numeric_limits<double>::infinity();
        double real = std::numeric_limits<double>::infinity();
    };
    std::map<std::string, Times> best_;
    bool failed_ = false;
};

struct Comparison {
    std::string name;          // benchmarks are name/side/size
    std::string title;         // how the ratio lines begin
    std::string engineSide;
    std::string baselineSide;
    void (*engineRun)(benchmark::State&);
    void (*baselineRun)(benchmark::State&);  // runs after the engine's at each size
    std::vector<int> sizes;
    int iterations;
    int rounds;  // the sides take turns, so a busy machine hurts both alike
    // Wall-clock time, for work the calling thread hands on (to a GPU, or a driver's threads).
    bool realTime = false;
};

// Prints "TITLE N=size: engine/baseline = ratio" for every size both sides ran, for each
// comparison in turn. Returns 1 when a run failed its own check, so a comparison of two different
// pictures cannot pass unseen.
inline int RunComparisons(int argc, char** argv, const std::vector<Comparison>& comparisons) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const Comparison& comparison : comparisons)
        for (int round = 0; round < comparison.rounds; ++round)
            for (int size : comparison.sizes)
                for (auto [side, run] : {std::pair{comparison.engineSide, comparison.engineRun},
                                         std::pair{comparison.baselineSide, comparison.baselineRun}}) {
                    auto* registered = benchmark::RegisterBenchmark((comparison.name + "/" + side).c_str(), run)
                                           ->Arg(size)
                                           ->Iterations(comparison.iterations);
                    if (comparison.realTime) registered->UseRealTime();
                }
    BestOfReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Comparison& comparison : comparisons) {
        const std::string suffix = "/iterations:" + std::to_string(comparison.iterations) +
                                   (comparison.realTime ? "/real_time" : "");
        for (int size : comparison.sizes) {
            auto best = [&](const std::string& side) {
                return reporter.Best(comparison.name + "/" + side + "/" + std::to_string(size) + suffix,
                                     comparison.realTime);
            };
            double engineTime = best(comparison.engineSide);
            double baselineTime = best(comparison.baselineSide);
            if (engineTime > 0 && baselineTime > 0)
                std::printf("%s N=%d: %s/%s = %.2f\n", comparison.title.c_str(), size,
                            comparison.engineSide.c_str(), comparison.baselineSide.c_str(),
                            engineTime / baselineTime);
        }
    }
    benchmark::Shutdown();
    if (reporter.failed()) std::fprintf(stderr, "a run failed its check; see above\n");
    return reporter.failed() ? 1 : 0;
}

inline int RunComparison(int argc, char** argv, const Comparison& comparison) {
    return RunComparisons(argc, argv, {comparison});
}
