/*
 * Checks which port a scene belongs to and when the speakers are asked to start a tune. A fake
 * audio device writes down the name of each clip it is told to play. The music object is made in
 * the title scene and kept across loads, and the PortMusic in each later scene changes that
 * object's clip, so a test that wants music must visit the title first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/system/AudioDevice.h"
#include "engine/runtime/Engine.h"
#include "game/map/PortMusic.h"

namespace game::testing {
namespace {

std::shared_ptr<const engine::AudioClip> Tune(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(engine::AudioClip::kSampleRate * 4, 0.1f);
    return clip;
}

// Eight maps belong to a port, so a map's number is divided by 8 and rounded down: 7 / 8 is 0, 23
// / 8 is 2, 24 / 8 is 3. The ports end at 3, so port4 has no value, and neither has a name whose
// ending is not a plain number.
TEST(PortMusicScenes, AScenesPortIsItsNumberOrThePortWhoseGatesLeadToIt) {
    struct Case {
        const char* scene;
        std::optional<int> port;
    };
    for (const Case& c : {Case{"port0", 0}, Case{"port3", 3}, Case{"map0", 0}, Case{"map7", 0}, Case{"map8", 1},
                          Case{"map23", 2}, Case{"map24", 3}, Case{"map26", 3}, Case{"levels", std::nullopt},
                          Case{"main", std::nullopt}, Case{"port4", std::nullopt}, Case{"mapx", std::nullopt},
                          Case{"map", std::nullopt}, Case{"port-1", std::nullopt}}) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(PortMusic::PortOfScene(c.scene), c.port);
    }
}

// What the speakers were asked to play, in turn.
class HeardDevice final : public engine::AudioDevice {
public:
    int Play(const std::shared_ptr<const engine::AudioClip>& clip, float, bool) override {
        heard.push_back(clip->name);
        // The size after the push serves as the handle, so handles start at 1 and do not repeat.
        return static_cast<int>(heard.size());
    }
    // Stops go unrecorded, so heard lists starts alone and a tune restarted needlessly would show
    // up twice.
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetPaused(bool) override {}

    std::vector<std::string> heard;
};

// The title's music object, kept across loads, and scenes that each carry a PortMusic.
class PortMusicTest : public GameTest {
protected:
    void SetUp() override {
        engine.SetAudioDevice(&speakers);
        engine.RegisterScene("title", [this](engine::SceneTree& tree) {
            engine::SceneObject& music = tree.CreateObject("Music");
            music.SetTag("music");
            auto& source = music.AddComponent<engine::AudioSource>();
            source.clip = home_;
            source.loop = true;
            source.playOnCreate = true;
        });
        for (const char* name : {"levels", "port0", "port1", "map9", "map24"})
            engine.RegisterScene(name, [this](engine::SceneTree& tree) {
                auto& music = tree.CreateObject("PortMusic").AddComponent<PortMusic>();
                music.home = home_;
                // A score's index is the number of its port.
                music.scores = scores_;
            });
    }
    void TearDown() override { engine.SetAudioDevice(nullptr); }

    void Visit(const std::string& scene) {
        engine.LoadSceneNow(scene);
        // As the music's own component does, once it has started.
        if (scene == "title") engine.KeepAcrossLoads(*engine.FindWithTag("music").front());
        driver.RunFrames(30);
    }
    engine::AudioSource& music() { return *engine.FindWithTag("music").front()->GetComponent<engine::AudioSource>(); }

    // Members are destroyed in reverse order, so the device outlives the engine that points to it,
    // and the driver goes before the engine it refers to.
    HeardDevice speakers;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    std::shared_ptr<const engine::AudioClip> home_ = Tune("home");
    std::vector<std::shared_ptr<const engine::AudioClip>> scores_{Tune("beach"), Tune("jungle"), Tune("fort"),
                                                                  Tune("arena")};
};

// A new tune starts from its beginning; the same one plays on without starting again.
TEST_F(PortMusicTest, EachPortAndItsLevelsPlayTheirTuneAndTheChartTheHomeOne) {
    // Six visits give four starts: levels keeps the title's tune, and map9 keeps that of port1,
    // since 9 / 8 is 1.
    for (const char* scene : {"title", "levels", "port1", "map9", "map24", "levels"}) Visit(scene);
    EXPECT_EQ(speakers.heard, (std::vector<std::string>{"home", "jungle", "arena", "home"}));
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(PortMusicTest, MusicSwitchedOffStaysSilentInAPortOfItsOwn) {
    Visit("title");
    music().Stop();
    Visit("port0");
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(speakers.heard, std::vector<std::string>{"home"});
    EXPECT_EQ(music().clip, scores_[0]) << "the port's tune waits for the music to come on";
}

TEST_F(PortMusicTest, WithoutAMusicObjectAPortIsQuiet) {
    Visit("port1");
    EXPECT_TRUE(speakers.heard.empty());
}

}  // namespace
}  // namespace game::testing
