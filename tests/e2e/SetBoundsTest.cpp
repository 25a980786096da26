#include "ScriptedRun.h"

namespace e2e {
namespace {

struct OutOfBounds {
    const char* line;
    const char* says;
};

class SetOutOfBounds : public ScriptedPlay, public ::testing::WithParamInterface<OutOfBounds> {};

// `set` reads a value as a scene file does, so it refuses the same numbers, before the first
// frame that would use them.
TEST_P(SetOutOfBounds, StopsTheRunNamingTheLine) {
    RunResult run = Play(std::string("frames 1\n") + GetParam().line + "\nframes 60\n", "--scene map1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find(std::string("play.script:2: ") + GetParam().says), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Script, SetOutOfBounds,
    ::testing::Values(OutOfBounds{"set @Pirate Body.mass 3.5e38", "mass: expected a number from 0 to 1000000"},
                      OutOfBounds{"set @Pirate CircleCollider.offset [1e38, 0]",
                                  "offset: expected a number from -1000000 to 1000000"},
                      OutOfBounds{"set @Pirate Animator.speed 1e38",
                                  "speed: expected a number from -1000000 to 1000000"}));

}  // namespace
}  // namespace e2e
