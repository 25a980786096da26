/*
 * Writes small content files into a temporary folder, loads them through the content library and
 * plays the resulting scene for three seconds. One parameterized suite expects broken scenes to be
 * refused with an exact message that starts with file, line and column; the other expects unusual
 * but valid scenes to load and play. SetUp writes the shared templates, art and animator, then
 * Play adds the scene under test and registers the folder with the engine. A last test plays a
 * skeleton and a pirate together without a level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>

#include "GameTest.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRegistration.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/data/ContentError.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "game/GameComponents.h"
#include "game/enemies/Skeleton.h"
#include "game/pirate/PirateStats.h"
#include "game/services/GPS.h"

namespace game::testing {
namespace {

// A skeleton and a pirate with every partner they need, as scene entries.
constexpr const char* kSkeleton = R"({"name": "Skeleton", "components": [
    {"type": "Body", "bodyType": "Kinematic"}, {"type": "BoxCollider", "size": [3, 3], "isTrigger": true},
    {"type": "Skeleton", "maxLives": 30, "damage": 9, "doFollowAfterStart": true},
    {"type": "SkeletonAudio"}, {"type": "AudioSource"}, {"type": "SpriteRenderer"}, {"type": "Animator"}]})";
// Holds the six partners that the BarePirate case reports as missing. Neither he nor the skeleton
// has a position, so both start at the origin, with him inside its 3 by 3 trigger.
constexpr const char* kPirate = R"({"name": "Pirate", "components": [
    {"type": "Body", "fixedRotation": true}, {"type": "CircleCollider", "radius": 0.4},
    {"type": "Pirate"}, {"type": "PirateStats", "maxHealth": 100}, {"type": "PirateAudio"},
    {"type": "PirateAttackProcessor"}, {"type": "PlatformerHandle"}, {"type": "ShipHandle"}]})";
// Its top at y = -0.5, where the pirate stands.
constexpr const char* kGround = R"({"name": "Ground", "position": [0, -1], "components": [
    {"type": "BoxCollider", "size": [20, 1]}]})";

std::string Scene(const std::string& objects) { return "{\"objects\": [\n" + objects + "\n]}"; }

// Scenes written as files into a content folder of their own, with the game's components, a
// pirate template that lacks a controller, a template that carries all a pirate needs but the
// pirate himself, and an animator whose clip runs at 1e38 frames a second.
class BrokenContent : public GameTest {
protected:
    void SetUp() override {
        // Refusals are expected here, so their log lines are kept off the console; TearDown turns
        // the echo back on for later tests.
        engine::Log::SetEchoToStderr(false);
        RegisterGameComponents();
        GPS::Bind(&engine);
        // Lacks ShipHandle. The file is present for the playable scenes too, so a faulty template
        // is refused only when a scene names it.
        Write("templates/Landlubber.json", R"({"object": {"name": "Landlubber", "components": [
            {"type": "Body"}, {"type": "Pirate"}, {"type": "PirateStats"}, {"type": "PirateAudio"},
            {"type": "PirateAttackProcessor"}, {"type": "PlatformerHandle"}]}})");
        // An entry copying this still has to add Pirate, PirateStats and PirateAttackProcessor. It
        // also serves as a template without emitter, Skeleton or Rum.
        Write("templates/Hull.json", R"({"object": {"name": "Hull", "components": [
            {"type": "Body", "fixedRotation": true}, {"type": "CircleCollider", "radius": 0.4},
            {"type": "PirateAudio"}, {"type": "PlatformerHandle"}, {"type": "ShipHandle"}]}})");
        Write("art/bones.json", R"({"palette": {".": null, "w": "#ffffff"}, "frames": {"a": ["w."], "b": [".w"]}})");
        // Each frame lasts 1e-38 s, so one tick of 1/60 s spans about 1.7e36 frames; stepping
        // through them singly would never end.
        Write("animators/racing.json",
              R"({"states": [{"name": "spin", "frames": ["bones/a", "bones/b"], "frameRate": 1e38}]})");
    }
    void TearDown() override {
        engine::Log::SetEchoToStderr(true);
        std::filesystem::remove_all(root_);
    }

    // The folders come first because a file stream does not create them. The stream is a temporary
    // that closes at the end of its statement, so the text is on disk before anything reads it.
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    // Builds scenes/case.json and plays three seconds of it.
    void Play(const std::string& scene) {
        // The file must exist before the folder is registered, and its name without extension is
        // the scene's name. A ContentError passes through to the caller.
        Write("scenes/case.json", scene);
        engine::RegisterContent(engine, library_);
        engine.LoadSceneNow("case");
        driver.RunFrames(180);
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};

private:
    // Apart from every other run, parallel or not.
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("broken-content-" + std::to_string(std::random_device{}()));
    // Declared after root_ because members are built in order and this one needs the path. The
    // folder itself appears only with the first Write in SetUp.
    engine::ContentLibrary library_{root_};
};

struct Refused {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters and digits.
    const char* name;
    std::string scene;
    const char* error;  // the whole message, place first
};
// Found by the test library through argument lookup; without it a failing case would be described
// by the raw bytes of the struct.
void PrintTo(const Refused& refused, std::ostream* out) { *out << refused.name; }

class RefusedContent : public BrokenContent, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedContent, IsAContentErrorAtItsPlace) {
    // FAIL leaves the function when nothing is thrown. An exception of another type is not caught
    // here and fails the test as well.
    try {
        Play(GetParam().scene);
        FAIL() << "the scene played";
    } catch (const engine::ContentError& error) {
        EXPECT_STREQ(error.what(), GetParam().error);
    }
}

// The place in a message is the offending value, counted from column 1: for a missing partner the
// component's type, for a number the number itself. Indentation and spacing inside the scene texts
// therefore matter. Only partners still missing are listed, and the ending tells where they were
// sought: Skeleton accepts them on its object or below, Pirate only on his own, PirateStats and
// PirateAttackProcessor look for Pirate on their object or above. 1e38 still fits a float and
// 3.5e38 does not, yet both are refused by the same kind of range message.
INSTANTIATE_TEST_SUITE_P(
    Content, RefusedContent,
    ::testing::Values(
        Refused{"BareSkeleton", Scene(R"({"name": "Skeleton", "components": [{"type": "Skeleton"}]})"),
                "scenes/case.json:2:46: Skeleton on \"Skeleton\" needs SpriteRenderer, Animator, SkeletonAudio "
                "on its object or below"},
        Refused{"BarePirate", Scene(R"({"name": "Pirate", "components": [{"type": "Pirate"}]})"),
                "scenes/case.json:2:44: Pirate on \"Pirate\" needs Body, PirateStats, PirateAudio, "
                "PirateAttackProcessor, PlatformerHandle, ShipHandle on its object"},
        Refused{"AttackWithoutPirate",
                Scene(R"({"name": "Cutlass", "components": [{"type": "PirateAttackProcessor"}]})"),
                "scenes/case.json:2:45: PirateAttackProcessor on \"Cutlass\" needs Pirate on its object or above"},
        Refused{"StatsWithoutPirate", Scene(R"({"name": "Stats", "components": [{"type": "PirateStats"}]})"),
                "scenes/case.json:2:43: PirateStats on \"Stats\" needs Pirate on its object or above"},
        // The spawner copies its pirate at run time: the template is where he is checked.
        Refused{"SpawnedPirateWithoutShipController",
                Scene(R"({"name": "Spawn", "components": [{"type": "Spawn", "pirates": [{"template": "Landlubber"}]}]})"),
                "templates/Landlubber.json:2:40: Pirate on \"Landlubber\" needs ShipHandle on its object"},
        // A copy is checked with what it brought and what its entry adds.
        Refused{"CopyStillLacking",
                Scene(R"({"template": "Hull", "components": [{"type": "Pirate"}, {"type": "PirateStats"}]})"),
                "scenes/case.json:2:46: Pirate on \"Hull\" needs PirateAttackProcessor on its object"},
        Refused{"SkeletonLookOnAnInactiveChild",
                Scene(R"({"name": "Skeleton", "components": [{"type": "Skeleton"}, {"type": "SkeletonAudio"}],
                          "children": [{"name": "Look", "active": false,
                                        "components": [{"type": "SpriteRenderer"}, {"type": "Animator"}]}]})"),
                "scenes/case.json:2:46: Skeleton on \"Skeleton\" needs SpriteRenderer, Animator on its object "
                "or below"},
        Refused{"AnimatorSpeed",
                Scene(R"({"name": "Spinner", "components": [{"type": "SpriteRenderer"}, {"type": "Animator", "speed": 1e38}]})"),
                "scenes/case.json:2:94: Animator.speed: expected a number from -1000000 to 1000000"},
        Refused{"BodyMass", Scene(R"({"name": "Anvil", "components": [{"type": "Body", "mass": 3.5e38}]})"),
                "scenes/case.json:2:59: Body.mass: expected a number from 0 to 1000000"},
        Refused{"NegativeMass", Scene(R"({"name": "Anvil", "components": [{"type": "Body", "mass": -1}]})"),
                "scenes/case.json:2:59: Body.mass: expected a number from 0 to 1000000"},
        Refused{"NegativeDrag", Scene(R"({"name": "Anvil", "components": [{"type": "Body", "linearDrag": -60}]})"),
                "scenes/case.json:2:65: Body.linearDrag: expected a number from 0 to 1000000"},
        Refused{"ColliderOffset",
                Scene(R"({"name": "Anvil", "components": [{"type": "Body"}, {"type": "BoxCollider", "offset": [1e38, 0]}]})"),
                "scenes/case.json:2:87: BoxCollider.offset: expected a number from -1000000 to 1000000"},
        Refused{"ObjectFarAway", Scene(R"({"name": "Moon", "position": [0, 1e7]})"),
                "scenes/case.json:2:34: expected a number from -1000000 to 1000000"},
        Refused{"EffectWithoutEmitter",
                Scene(R"({"name": "Pirate", "components": [{"type": "PirateParticles", "landGround": {"template": "Hull"}}]})"),
                "scenes/case.json:2:77: PirateParticles.landGround: \"Hull\" carries no ParticleEmitter"},
        // An arena copies its skeletons and bottles at run time: what it names is checked here.
        Refused{"ArenaWithoutSkeletons", Scene(R"({"name": "Arena", "components": [{"type": "Spawner", "skeletons": []}]})"),
                "scenes/case.json:2:67: Spawner.skeletons: an arena needs at least one skeleton"},
        Refused{"ArenaEntryWithoutSkeleton",
                Scene(R"({"name": "Arena", "components": [{"type": "Spawner", "skeletons": [{"template": "Hull"}]}]})"),
                "scenes/case.json:2:67: Spawner.skeletons: \"Hull\" has no Skeleton on its root object"},
        Refused{"ArenaBottleWithoutRum",
                Scene(R"({"name": "Arena", "components": [{"type": "Spawner", "rum": {"template": "Hull"}}]})"),
                "scenes/case.json:2:61: Spawner.rum: \"Hull\" has no Rum on its root object"},
        Refused{"WholeNumberTooLarge",
                Scene(R"({"name": "Sign", "components": [{"type": "SpriteRenderer", "order": 10000000000}]})"),
                "scenes/case.json:2:69: SpriteRenderer.order: expected a number from -1000000 to 1000000"}),
    [](const ::testing::TestParamInfo<Refused>& param) { return std::string(param.param.name); });

struct Guarded {
    const char* name;
    std::string scene;
};
void PrintTo(const Guarded& guarded, std::ostream* out) { *out << guarded.name; }

class GuardedContent : public BrokenContent, public ::testing::WithParamInterface<Guarded> {};

TEST_P(GuardedContent, LoadsAndPlays) {
    Play(GetParam().scene);
    // Reached only if loading and all 180 frames threw nothing; the name shows that the scene was
    // not left meanwhile.
    EXPECT_EQ(engine.activeSceneName(), "case");
}

// The first three cases are the valid counterparts of refused ones. The shapes strain the
// arithmetic: a box of no size ten units from its body; a circle whose squared radius, 0.01,
// vanishes in a float beside the squared distance of 1e6; and a box 1e6 wide scaled by 1e6, so
// 1e12 across with an area of 1e24, where area times squared width is 1e48 and exceeds a float's
// limit of about 3.4e38. Both 1e6 values lie exactly on the permitted bound.
INSTANTIATE_TEST_SUITE_P(
    Content, GuardedContent,
    ::testing::Values(
        Guarded{"SkeletonWithNoPirate", Scene(kSkeleton)},
        Guarded{"SkeletonLookOnAChild",
                Scene(R"({"name": "Skeleton", "components": [{"type": "Skeleton", "maxLives": 30}],
                          "children": [{"name": "Look", "components": [{"type": "SpriteRenderer"}, {"type": "Animator"},
                                                                      {"type": "SkeletonAudio"}]}]})")},
        Guarded{"CopyCompletedByItsEntry",
                Scene(R"({"template": "Hull", "components": [{"type": "Pirate"}, {"type": "PirateStats"},
                                                           {"type": "PirateAttackProcessor"}]})")},
        // The physics weighed bodies in floats and took these for broken ones.
        Guarded{"TinyShapeOffItsBody",
                Scene(R"({"name": "Lantern", "components": [{"type": "Body"},
                                                            {"type": "BoxCollider", "size": [0, 0], "offset": [10, 0]}]})")},
        Guarded{"SmallChildFarFromItsBody",
                Scene(R"({"name": "Kite", "components": [{"type": "Body"}],
                          "children": [{"name": "Tail", "position": [1000, 0],
                                        "components": [{"type": "CircleCollider", "radius": 0.1}]}]})")},
        Guarded{"HugeBoxOnAHugeScale",
                Scene(R"({"name": "Island", "scale": [1e6, 1e6],
                          "components": [{"type": "Body"}, {"type": "BoxCollider", "size": [1e6, 1e6]}]},)" +
                      std::string(kGround))},
        Guarded{"ClipAt1e38FramesASecond",
                Scene(R"({"name": "Spinner", "components": [{"type": "SpriteRenderer"},
                                                            {"type": "Animator", "controller": "racing"}]})")}),
    [](const ::testing::TestParamInfo<Guarded>& param) { return std::string(param.param.name); });

// Outside a level no pirate is known to the skeleton: it neither follows nor strikes the one
// standing in its reach.
TEST_F(BrokenContent, ASkeletonOutsideALevelNeitherFollowsNorStrikes) {
    // Scene adds no separators, so the commas between the entries are supplied here. None of the
    // three carries a LevelController.
    Play(Scene(std::string(kSkeleton) + ",\n" + kPirate + ",\n" + kGround));
    const engine::SceneObject& skeleton = engine.FindFirst<Skeleton>()->object();
    // Exact equality is fair because a kinematic body is not pulled by gravity: only following
    // could have moved it.
    EXPECT_EQ(skeleton.transform().position(), engine::Vec2(0.0f, 0.0f));
    const PirateStats& stats = *engine.FindFirst<PirateStats>();
    // The skeleton's damage is 9 against a health of 100, so a strike would show as a difference.
    EXPECT_EQ(stats.health(), stats.maxHealth);
}

}  // namespace
}  // namespace game::testing
