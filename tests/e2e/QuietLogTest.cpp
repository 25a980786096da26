#include "e2e/ScriptedRun.h"

namespace e2e {
namespace {

// A level logs its mode as it loads: the trace always has the line, standard error only when
// asked for.
TEST_F(ScriptedPlay, TheLogReachesStandardErrorOnlyWhenVerbose) {
    for (bool verbose : {false, true}) {
        RunResult run = Play("frames 2\n", verbose ? "--scene map1 --verbose" : "--scene map1");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        bool traced = false;
        for (const auto& record : Records(run, "log")) traced = traced || record["text"] == "Platformer";
        EXPECT_TRUE(traced) << "verbose " << verbose;
        EXPECT_EQ(run.errors, verbose ? "Platformer\n" : "");
    }
}

}  // namespace
}  // namespace e2e
