/*
 * These tests drive the title menu's sound switch and buttons and judge the result by the order in
 * which clips start and stop on a recording audio device. The fixture writes its scenes as JSON
 * and attaches the device before anything loads. Each test then calls Start to set the saved sound
 * value and load the title, works the menu directly, and uses Go to change scene. The saved value
 * runs backwards from what one might expect: 0 means the sound is on and 1 means it is off.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MenuScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/UiImage.h"
#include "game/meta/PreMainMenu.h"
#include "game/meta/bgMusic.h"
#include "game/shared/SavedKeys.h"

namespace game::testing {
namespace {

// What reached the speakers, by clip name: "play tune", "stop tune".
class Speakers final : public engine::AudioDevice {
public:
    // Entries are in call order across all clips, so a test can check that a click came before the
    // music stopped. Volume and pause calls leave no entry.
    std::vector<std::string> heard;

    int Play(const std::shared_ptr<const engine::AudioClip>& clip, float, bool) override {
        heard.push_back("play " + clip->name);
        // Stop receives just the voice number, so the clip name is kept under that number here.
        // Numbers are never reused, so two copies of the tune get separate entries: the first may
        // be 0 and the second 1.
        names_[next_] = clip->name;
        return next_++;
    }
    void Stop(int voice) override { heard.push_back("stop " + names_[voice]); }
    void SetVolume(int, float) override {}
    void SetPaused(bool) override {}

    // Hands over the log and leaves it empty, so the next check sees just what was heard since.
    // Tests also call it and ignore the result to drop the sounds of their setup.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

private:
    std::map<int, std::string> names_;
    int next_ = 0;
};

using Heard = std::vector<std::string>;

// A title scene with a music object and the menu, and two scenes to go on to: "main" with no
// music of its own and "harbour" with its own copy of the music object.
class TitleMusicTest : public MenuScene {
protected:
    TitleMusicTest() {
        engine.SetAudioDevice(&speakers);
        Write("music/tune.json", {{"tempo", 120},
                                  {"beatsPerBar", 4},
                                  {"bars", 1},
                                  {"instruments", {{"lead", {{"wave", "square"}}}}},
                                  {"voices", {{{"instrument", "lead"}, {"notes", {"| C4/1 |"}}}}}});
        Write("sounds/click.json", {{"duration", 0.05}, {"parts", {{{"wave", "square"}, {"pitch", 1000}}}}});
        // Both frames have the same single pixel. SoundPicture tells them apart by comparing
        // sprites, not by how they look.
        Write("art/sound.json", {{"palette", {{"x", "#ffffff"}}}, {"frames", {{"on", {"x"}}, {"off", {"x"}}}}});
        // With playOnCreate each copy starts its tune as it is made, before the saved setting or
        // an older copy can silence it. That is why the expected logs contain a "play tune" even
        // for copies that are not kept.
        Write("templates/Music.json",
              {{"object",
                {{"name", "Music"},
                 {"tag", "music"},
                 {"components",
                  {{{"type", "AudioSource"}, {"clip", "tune"}, {"loop", true}, {"playOnCreate", true}},
                   {{"type", "bgMusic"}}}}}}});
        const nlohmann::json rect = {{"type", "RectTransform"}};
        const nlohmann::json soundButton = {
            {"name", "SoundButton"}, {"components", {rect, {{"type", "UiImage"}, {"sprite", "sound/on"}}}}};
        const nlohmann::json settings = {
            {"name", "Settings"}, {"active", false}, {"components", {rect}}, {"children", {soundButton}}};
        // The references are paths through the object tree, so they must match the names and
        // nesting of Menu, Settings and SoundButton written here.
        const nlohmann::json menu = {
            {"type", "PreMainMenu"},
            {"settings", {{"object", "Menu/Settings"}}},
            {"soundOn", "sound/on"},
            {"soundOff", "sound/off"},
            {"soundBtn", {{"object", "Menu/Settings/SoundButton"}, {"component", "UiImage"}}}};
        const nlohmann::json click = {{"type", "AudioSource"}, {"clip", "click"}};
        WriteScene("title", {{{"template", "Music"}},
                             {{"name", "Menu"},
                              {"components", {{{"type", "Canvas"}}, rect, click, menu}},
                              {"children", {settings}}}});
        WriteScene("main", {{{"name", "Menu"}}});
        WriteScene("harbour", {{{"name", "Quay"}}, {{"template", "Music"}}});
    }
    // The device is a member of this class and is destroyed before the base class that holds the
    // engine. Detaching it first keeps the engine from calling a dead device during its own
    // teardown.
    ~TitleMusicTest() override { engine.SetAudioDevice(nullptr); }

    void Start(int sound) {
        // For 0 nothing is written, so the key stays absent as on a first start, and reading it
        // gives the same 0.
        if (sound != 0) engine.prefs().SetInt(SavedKeys::kSound, sound);
        Load("title");
    }
    void Go(const std::string& scene) {
        engine.LoadSceneNow(scene);
        driver.RunFrames(1);
    }

    // Valid only while the title is loaded, since neither "main" nor "harbour" has a PreMainMenu.
    // SoundPicture depends on it and has the same limit.
    PreMainMenu& menu() { return *engine.FindFirst<PreMainMenu>(true); }
    std::vector<engine::SceneObject*> MusicObjects() { return engine.FindWithTag(bgMusic::kTag); }
    bool MusicPlays() {
        auto music = MusicObjects();
        return !music.empty() && music.front()->GetComponent<engine::AudioSource>()->isPlaying();
    }
    // Any sprite other than the menu's soundOn counts as "off", a missing one included.
    std::string SoundPicture() {
        return Component<engine::UiImage>("SoundButton").sprite == menu().soundOn ? "on" : "off";
    }
    int Saved() { return engine.prefs().GetInt(SavedKeys::kSound); }

    Speakers speakers;
};

TEST_F(TitleMusicTest, OnAFirstStartTheTunePlaysOnThroughEveryLaterSceneWithoutRestarting) {
    Start(0);
    // Held across the scene changes to prove that the very same object survives, not an equal copy
    // that took its place.
    engine::Ref<engine::SceneObject> music = MusicObjects().front();
    EXPECT_TRUE(MusicPlays());
    EXPECT_EQ(SoundPicture(), "on");
    for (const char* scene : {"main", "harbour", "main", "harbour"}) {
        SCOPED_TRACE(scene);
        Go(scene);
        // Over the four scenes this adds up to six seconds, and the kept object still adds no
        // second "play tune" to the log.
        driver.RunSeconds(1.5);
        ASSERT_EQ(MusicObjects().size(), 1u);
        EXPECT_EQ(MusicObjects().front(), music.Get());
        EXPECT_TRUE(MusicPlays());
    }
    // Each harbour's copy started its tune as it was made and fell silent as it went.
    EXPECT_EQ(speakers.Take(), (Heard{"play tune", "play tune", "stop tune", "play tune", "stop tune"}));
}

TEST_F(TitleMusicTest, TheSwitchStopsTheMusicAtOnceAndRestartsItFromTheBeginning) {
    Start(0);
    // This click is still sounding when the log is emptied, which is why the next expected list
    // begins with "stop click".
    menu().ClickSettingsUI();
    speakers.Take();

    menu().ChangeSoundUI();
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(SoundPicture(), "off");
    EXPECT_FALSE(MusicPlays());
    // Each click cuts the one before it short.
    EXPECT_EQ(speakers.Take(), (Heard{"stop click", "play click", "stop tune"}));

    menu().ChangeSoundUI();
    EXPECT_EQ(Saved(), 0);
    EXPECT_EQ(SoundPicture(), "on");
    EXPECT_TRUE(MusicPlays());
    // A new "play tune" entry means the source was started afresh rather than resumed.
    EXPECT_EQ(speakers.Take(), (Heard{"stop click", "play click", "play tune"}));

    // Kept since the title was made: it plays on in the next scene.
    Go("main");
    EXPECT_TRUE(MusicPlays());
}

TEST_F(TitleMusicTest, StartedWithTheMusicOffTheTitleIsSilentShowsOffAndDropsItsMusic) {
    // The title's copy accounts for the first "play tune", "stop tune" pair below and harbour's
    // copy for the second. Going to "main" adds nothing, because the title's copy was already
    // silent when it was dropped.
    Start(1);
    EXPECT_FALSE(MusicPlays());
    EXPECT_EQ(SoundPicture(), "off");
    Go("main");
    EXPECT_TRUE(MusicObjects().empty());
    Go("harbour");
    EXPECT_FALSE(MusicPlays());
    EXPECT_EQ(speakers.Take(), (Heard{"play tune", "stop tune", "play tune", "stop tune"}));
}

TEST_F(TitleMusicTest, MusicSwitchedOnInASilentTitleLastsUntilTheSceneEndsThenTheNextCopyKeepsIt) {
    Start(1);
    // This saves 0 and starts the tune, but the object made while the sound was off is not carried
    // over, so "main" has no music. Harbour's copy is made with 0 saved and is therefore kept on
    // the way back to "main".
    menu().ChangeSoundUI();
    EXPECT_TRUE(MusicPlays());
    Go("main");
    EXPECT_TRUE(MusicObjects().empty());
    Go("harbour");
    engine::Ref<engine::SceneObject> kept = MusicObjects().front();
    Go("main");
    EXPECT_EQ(MusicObjects().front(), kept.Get());
    EXPECT_TRUE(MusicPlays());
}

TEST_F(TitleMusicTest, EveryButtonClicksFirst) {
    Start(0);
    speakers.Take();
    menu().ClickSettingsUI();
    EXPECT_TRUE(Object("Settings").activeSelf());
    menu().CloseSettingsUI();
    EXPECT_FALSE(Object("Settings").activeSelf());
    // The quit is only a request, so the engine keeps running and the play button can still be
    // tested afterwards.
    menu().ClickExitUI();
    EXPECT_TRUE(engine.device().quitRequested());
    menu().ClickPlayUI();
    // The scene change that the play button asks for has happened once this frame has run.
    driver.RunFrames(1);
    EXPECT_EQ(engine.activeSceneName(), "main");
    // Each click cuts the one before short; the last plays out over the scene that follows.
    EXPECT_EQ(speakers.Take(), (Heard{"play click", "stop click", "play click", "stop click", "play click",
                                      "stop click", "play click"}));
}

}  // namespace
}  // namespace game::testing
