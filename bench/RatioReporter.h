// Runs the engine's way of doing something against a bare baseline in the same process and
// prints how many times slower the engine is, per size.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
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
            double& best = best_.try_emplace(run.benchmark_name(), std::numeric_limits<double>::infinity())
                               .first->second;
            best = std::min(best, run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Best(const std::string& name) const {
        auto found = best_.find(name);
        return found == best_.end() ? 0.0 : found->second;
    }
    // A run stopped with an error (the two sides did not agree, say).
    bool failed() const { return failed_; }

private:
    std::map<std::string, double> best_;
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
};

// Prints "TITLE N=size: engine/baseline = ratio" for every size both sides ran. Returns 1 when a
// run failed its own check, so a comparison of two different pictures cannot pass unseen.
inline int RunComparison(int argc, char** argv, const Comparison& comparison) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auto nameOf = [&](const std::string& side) { return comparison.name + "/" + side; };
    for (int round = 0; round < comparison.rounds; ++round)
        for (int size : comparison.sizes) {
            benchmark::RegisterBenchmark(nameOf(comparison.engineSide).c_str(), comparison.engineRun)
                ->Arg(size)
                ->Iterations(comparison.iterations);
            benchmark::RegisterBenchmark(nameOf(comparison.baselineSide).c_str(), comparison.baselineRun)
                ->Arg(size)
                ->Iterations(comparison.iterations);
        }
    BestOfReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string suffix = "/iterations:" + std::to_string(comparison.iterations);
    for (int size : comparison.sizes) {
        auto best = [&](const std::string& side) {
            return reporter.Best(nameOf(side) + "/" + std::to_string(size) + suffix);
        };
        double engineTime = best(comparison.engineSide);
        double baselineTime = best(comparison.baselineSide);
        if (engineTime > 0 && baselineTime > 0)
            std::printf("%s N=%d: %s/%s = %.2f\n", comparison.title.c_str(), size, comparison.engineSide.c_str(),
                        comparison.baselineSide.c_str(), engineTime / baselineTime);
    }
    benchmark::Shutdown();
    if (reporter.failed()) std::fprintf(stderr, "%s: a run failed its check; see above\n", comparison.title.c_str());
    return reporter.failed() ? 1 : 0;
}
