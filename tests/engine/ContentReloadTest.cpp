/*
 * Tests reloading a running scene after its content files have changed. The fixture writes a small
 * content tree into a temporary folder, loads the harbour scene from it, and leaves each test to
 * rewrite files and call Reload(). One test expects the changes to show up in the new scene; the
 * parameterised one expects a ContentError and a scene, objects and library left as they were.
 * Both read Lantern::created, a static count that outlives each fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRegistration.h"
#include "engine/data/ContentError.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

class Lantern : public Behaviour {
public:
    static constexpr const char* kTypeName = "Lantern";
    static void Describe(TypeBuilder<Lantern>& type) {
        type.Field("brightness", &Lantern::brightness).Field("look", &Lantern::look);
    }
    float brightness = 1.0f;
    std::shared_ptr<const Sprite> look;

    // Every lantern ever created, across trees.
    static inline int created = 0;
    void OnCreate() override { ++created; }
};

// A harbour lit by a copy of the Lantern template, whose sprite comes from art/lamp.json.
class ContentReload : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Instance().Register<Lantern>();
        Write("art/lamp.json", R"({"palette": {"w": "#ffffff"}, "frames": {"lit": ["w"]}})");
        Write("templates/Lantern.json",
              R"({"object": {"name": "Lantern", "components": [{"type": "Lantern", "brightness": 1, "look": "lamp/lit"}]}})");
        Write("scenes/harbour.json", R"({"objects": [{"template": "Lantern"}]})");
        RegisterContent(engine_, library_);
        engine_.LoadSceneNow("harbour");
        // The load above has already created one lantern. Zeroing after it makes the count cover
        // only what a reload creates; zeroing any earlier would leave the counts below one higher
        // than expected.
        Lantern::created = 0;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    // The third argument is a fresh library over the same folder. It has read nothing yet, so it
    // takes the files as they are now, while library_ still holds what the first load read.
    void Reload() { ReloadScene(engine_, library_, ContentLibrary(root_)); }
    Lantern* FindLantern(const std::string& name = "Lantern") {
        SceneObject* object = engine_.FindObject(name);
        return object ? object->GetComponent<Lantern>() : nullptr;
    }

    // Apart from every other run, parallel or not.
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("content-reload-" + std::to_string(std::random_device{}()));
    Engine engine_;
    ContentLibrary library_{root_};
};

TEST_F(ContentReload, PicksUpChangedTemplatesAssetsAndNewFiles) {
    SceneObject& kept = engine_.CreateObject("Kept");
    engine_.KeepAcrossLoads(kept);
    Write("templates/Lantern.json",
          R"({"object": {"name": "Lantern", "components": [{"type": "Lantern", "brightness": 2, "look": "lamp/lit"}]}})");
    Write("art/lamp.json", R"({"palette": {"w": "#ffffff"}, "frames": {"lit": ["ww"]}})");
    Write("templates/Buoy.json", R"({"object": {"name": "Buoy", "components": [{"type": "Lantern", "look": "lamp/lit"}]}})");
    Write("scenes/harbour.json", R"({"objects": [{"template": "Lantern"}, {"template": "Buoy"}]})");

    Reload();

    EXPECT_EQ(engine_.activeSceneName(), "harbour");
    Lantern* lantern = FindLantern();
    ASSERT_NE(lantern, nullptr);
    EXPECT_FLOAT_EQ(lantern->brightness, 2.0f);
    // The row of frame "lit" went from "w" to "ww", so the sprite grows from 1 wide to 2.
    EXPECT_EQ(lantern->look->region.w, 2);
    ASSERT_NE(FindLantern("Buoy"), nullptr);
    EXPECT_EQ(FindLantern("Buoy")->look, lantern->look);
    EXPECT_EQ(Lantern::created, 2) << "each lantern of the new scene, once";
    EXPECT_EQ(engine_.FindObject("Kept"), &kept);
}

struct Broken {
    const char* name;
    const char* file;
    const char* text;  // none: the file is gone
    const char* error;
};
// GoogleTest finds this by argument-dependent lookup, so it has to sit in Broken's own namespace.
// Failures then show the case name instead of the struct's raw bytes.
void PrintTo(const Broken& broken, std::ostream* out) { *out << broken.name; }

class BrokenReload : public ContentReload, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenReload, KeepsTheRunningSceneAndSaysWhere) {
    Lantern* running = FindLantern();
    ASSERT_NE(running, nullptr);
    Ref<Lantern> before(running);
    const Broken& broken = GetParam();
    if (broken.text)
        Write(broken.file, broken.text);
    else
        std::filesystem::remove(root_ / broken.file);

    try {
        Reload();
        // FAIL() returns from the test, so the checks below run only when a ContentError was
        // thrown.
        FAIL() << "reloaded";
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(), broken.error);
    }

    EXPECT_EQ(engine_.activeSceneName(), "harbour");
    EXPECT_EQ(before.Get(), running);
    EXPECT_EQ(FindLantern(), running);
    EXPECT_EQ(running->look, library_.Get<Sprite>("lamp/lit")) << "the library is the one it was";
    EXPECT_EQ(Lantern::created, 0) << "the check creates nothing";
}

// Columns count from 1 and point at the faulty value: in Setting, column 81 is the opening quote
// of "dim"; in Asset, column 52 is the letter x itself, inside the string that opens at column 50.
// SceneGone has null text, so its file is removed and its message carries no position.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenReload,
    ::testing::Values(
        Broken{"Setting", "templates/Lantern.json",
               R"({"object": {"name": "Lantern", "components": [{"type": "Lantern", "brightness": "dim"}]}})",
               "templates/Lantern.json:1:81: Lantern.brightness: expected a number"},
        Broken{"Asset", "art/lamp.json", R"({"palette": {"w": "#ffffff"}, "frames": {"lit": ["wx"]}})",
               "art/lamp.json:1:52: 'x' at column 2 of row 1 of frame \"lit\" is not in the palette"},
        Broken{"SceneGone", "scenes/harbour.json", nullptr, "scenes/harbour.json: the running scene's file is gone"}),
    [](const ::testing::TestParamInfo<Broken>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine
