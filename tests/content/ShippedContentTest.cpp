#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../game/GameTest.h"
#include "app/demo/DemoBehaviours.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRegistration.h"
#include "engine/content/GameConfig.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/data/ContentError.h"
#include "engine/math/Gradient.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/system/AudioClip.h"
#include "engine/system/AudioDevice.h"
#include "engine/system/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/GameComponents.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/Spawner.h"
#include "game/level/End.h"
#include "game/level/UI.h"
#include "game/meta/LangManager.h"
#include "game/pirate/Pirate.h"
#include "game/services/AdIds.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPS.h"
#include "game/shared/ProcessState.h"
#include "game/world/CameraScript.h"
#include "game/world/changeCameraSize.h"

namespace engine {
namespace {

// The game's own content folder, loaded through the library as the game loads it.
std::filesystem::path ContentRoot() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
}

class ShippedContent : public ::testing::Test {
protected:
    ContentLibrary library{ContentRoot()};

    // Loads and reports the first ContentError or FieldError as a test failure naming the asset.
    template <class T>
    std::shared_ptr<const T> Loaded(const std::string& name) {
        try {
            return library.Get<T>(name);
        } catch (const ContentError& error) {
            ADD_FAILURE() << name << ": " << error.what();
        } catch (const FieldError& error) {
            ADD_FAILURE() << name << ": " << error.what();
        }
        return nullptr;
    }
};

TEST_F(ShippedContent, EveryFrameOfEverySheetAndVariantBakes) {
    int sprites = 0;
    for (const std::string& sheet : library.Names("art")) {
        JsonDocument doc = library.Load("art/" + sheet + ".json");
        std::vector<std::string> palettes{sheet};
        if (const auto* variants = doc.OptionalMember(doc.root(), "variants"))
            for (const auto& [variant, swaps] : variants->items()) palettes.push_back(variant);
        for (const auto& [frame, rows] : doc.Member(doc.root(), "frames").items()) {
            for (const std::string& palette : palettes) {
                auto sprite = Loaded<Sprite>(palette + "/" + frame);
                if (!sprite) continue;
                EXPECT_GT(sprite->region.w, 0) << sprite->name;
                ++sprites;
            }
        }
    }
    EXPECT_GT(sprites, 0);
}

TEST_F(ShippedContent, EveryAnimatorLoadsWithASpriteOnEachFrame) {
    std::vector<std::string> names = library.Names("animators");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        auto controller = Loaded<AnimatorController>(name);
        if (!controller) continue;
        for (const auto& state : controller->states)
            for (const auto& frame : state.clip->frames) EXPECT_NE(frame, nullptr) << name << "/" << state.name;
    }
}

TEST_F(ShippedContent, EveryGradientLoads) {
    std::vector<std::string> names = library.Names("gradients");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        auto gradient = Loaded<Gradient>(name);
        if (!gradient) continue;
        EXPECT_GE(gradient->keys.size(), 2u) << name;
    }
}

TEST_F(ShippedContent, NoSoundOrTuneReachesFullScale) {
    // A mix is held within [-1, 1]; a sample at the limit means the recipe is too loud and clips.
    for (const char* folder : {"sounds", "music"}) {
        for (const std::string& name : library.Names(folder)) {
            auto clip = Loaded<AudioClip>(name);
            if (!clip) continue;
            float peak = 0.0f;
            for (float sample : clip->samples) peak = std::max(peak, std::abs(sample));
            EXPECT_LT(peak, 0.99f) << folder << "/" << name;
        }
    }
}

// What the pirate code plays and triggers by name: every pirate's animator must have it.
TEST_F(ShippedContent, PirateAnimatorsOfferWhatThePirateAsksFor) {
    for (int number = 0; number <= 8; ++number) {
        std::string name = "pirate" + std::to_string(number);
        SCOPED_TRACE(name);
        auto controller = Loaded<AnimatorController>(name);
        ASSERT_NE(controller, nullptr);
        for (const char* state : {"idle", "run", "jump", "Attack", "Swim", "Dead"})
            EXPECT_NE(controller->FindState(state), nullptr) << state;
        EXPECT_EQ(controller->defaultState, "idle");

        // The jump clip gives the take-off impulse from its second frame, and plays once.
        const auto* jump = controller->FindState("jump");
        ASSERT_NE(jump, nullptr);
        EXPECT_FALSE(jump->clip->loop);
        ASSERT_EQ(jump->clip->events.size(), 1u);
        EXPECT_EQ(jump->clip->events[0].frame, 1);
        EXPECT_EQ(jump->clip->events[0].operation, "Jump");

        const auto* attack = controller->FindState("Attack");
        ASSERT_NE(attack, nullptr);
        EXPECT_FALSE(attack->clip->loop);
        EXPECT_EQ(attack->next, "idle");
        const auto* dead = controller->FindState("Dead");
        ASSERT_NE(dead, nullptr);
        EXPECT_FALSE(dead->clip->loop);
        EXPECT_TRUE(dead->next.empty()) << "the dead pirate holds his last frame";

        // "Jump" leaves every state but Dead; "Landed" only ends a jump.
        auto leaves = [&](const std::string& trigger, const std::string& from) {
            for (const auto& transition : controller->transitions)
                if (transition.trigger == trigger &&
                    (transition.from.empty() ||
                     std::find(transition.from.begin(), transition.from.end(), from) != transition.from.end()))
                    return transition.to;
            return std::string();
        };
        for (const auto& state : controller->states)
            EXPECT_EQ(leaves("Jump", state.name), state.name == "Dead" ? "" : "jump") << state.name;
        for (const auto& state : controller->states)
            EXPECT_EQ(leaves("Landed", state.name), state.name == "jump" ? "idle" : "") << state.name;

        // Each pirate wears his own colours.
        EXPECT_EQ(jump->clip->frames[0]->name, name + "/jump0");
    }
}

TEST_F(ShippedContent, SkeletonAnimatorsHaveTheirAttack) {
    for (const char* name : {"skeleton", "skeleton_heavy", "skeleton_quick", "skeleton_deckhand", "skeleton_miner"}) {
        auto controller = Loaded<AnimatorController>(name);
        ASSERT_NE(controller, nullptr) << name;
        const auto* attack = controller->FindState("attack");
        ASSERT_NE(attack, nullptr) << name;
        EXPECT_FALSE(attack->clip->loop) << name;
        EXPECT_EQ(attack->clip->frames[0]->name, std::string(name) + "/attack0");
    }
}

// What a chest and a fish play by name when the pirate meets them.
TEST_F(ShippedContent, ChestAndFishAnimatorsHaveTheStatesTheirCodePlays) {
    auto chest = Loaded<AnimatorController>("chest");
    ASSERT_NE(chest, nullptr);
    const auto* open = chest->FindState("Open");
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->clip->loop) << "an open chest stays open";
    EXPECT_TRUE(open->next.empty());

    auto fish = Loaded<AnimatorController>("fish");
    ASSERT_NE(fish, nullptr);
    const auto* bite = fish->FindState("Bite");
    ASSERT_NE(bite, nullptr);
    EXPECT_FALSE(bite->clip->loop);
    EXPECT_EQ(bite->next, fish->defaultState) << "a fish swims on after a bite";
}

// Every scene and every template the game ships, built as the game builds them (its components
// and the demo's registered), so a misspelt name anywhere in the content fails here; each scene
// then plays a second of frames.
class ShippedFile : public game::testing::GameTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        game::RegisterGameComponents();
        demo::RegisterDemoComponents();
        GameConfig config = GameConfig::Read(library.Load("config.json"));
        game::GPGSIds::Configure(config);
        game::AdIds::Configure(config);
        game::GPS::Bind(&engine);
        game::LangManager::Bind(&engine.device());
        RegisterContent(engine, library);
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    ContentLibrary library{ContentRoot()};
    Engine engine;
};

using ShippedScene = ShippedFile;
using ShippedTemplate = ShippedFile;

TEST_P(ShippedScene, BuildsAndPlays) {
    try {
        engine.LoadSceneNow(GetParam());
        HeadlessDriver(engine).RunFrames(60);
    } catch (const ContentError& error) {
        FAIL() << error.what();
    }
    EXPECT_EQ(engine.activeSceneName(), GetParam());
}

// As F5 reloads it in the window: checked in a tree of its own, then loaded again over the
// scene as it plays, with what that scene keeps across loads (its ad object) still there.
TEST_P(ShippedScene, ReloadsWhilePlaying) {
    try {
        engine.LoadSceneNow(GetParam());
        HeadlessDriver(engine).RunFrames(30);
        ReloadScene(engine, library, ContentLibrary(ContentRoot()));
        HeadlessDriver(engine).RunFrames(30);
    } catch (const ContentError& error) {
        FAIL() << error.what();
    }
    EXPECT_EQ(engine.activeSceneName(), GetParam());
}

TEST_P(ShippedTemplate, Builds) {
    try {
        EXPECT_NE(engine.FindTemplate(GetParam()), nullptr);
    } catch (const ContentError& error) {
        FAIL() << error.what();
    }
}

// ---- What a level's camera shows ------------------------------------------------------------

using ShippedLevel = ShippedFile;

// The water zone reaches the camera's ambient particles through the first CameraScript: every
// level has one, on the camera that draws, whichever follower moves it.
TEST_P(ShippedLevel, ItsFirstCameraScriptSitsOnTheCamera) {
    engine.LoadSceneNow(GetParam());
    const auto* follower = engine.FindFirst<game::CameraScript>();
    ASSERT_NE(follower, nullptr);
    ASSERT_NE(engine.FindFirst<Camera>(), nullptr);
    EXPECT_EQ(&follower->object(), &engine.FindFirst<Camera>()->object());
}

struct Area {
    float left, bottom, right, top;
    bool Holds(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

Area Covered(const SpriteRenderer& renderer) {
    const Vec2 scale = renderer.transform().lossyScale();
    const Vec2 size = renderer.material.repeat && renderer.size.x > 0.0f
                          ? renderer.size
                          : Vec2{renderer.sprite->worldSize().x * scale.x, renderer.sprite->worldSize().y * scale.y};
    const Vec2 corner = renderer.transform().position() -
                        Vec2{renderer.sprite->pivot.x * size.x, renderer.sprite->pivot.y * size.y};
    return {corner.x, corner.y, corner.x + size.x, corner.y + size.y};
}

// Past the level's walls a view meets rock, never the backdrop or the empty colour behind it, on
// every screen from a 9:20 phone held upright to a 32:9 monitor: those two at the zoom of 1 that
// shows the most, the sizes a player meets, and each size zone's view on each of them.
TEST_P(ShippedLevel, EveryViewStaysInsideTheWorld) {
    const SizeI screens[] = {{960, 640}, {1920, 1080}, {800, 480}, {1080, 1920}, {480, 320},
                             {1280, 720}, {2272, 639}, {959, 2131}};
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    std::vector<Area> walls;
    Area level{1e9f, 1e9f, -1e9f, -1e9f};
    for (const SizeI screen : screens) {
        engine.device().screenSize = screen;
        engine.LoadSceneNow(GetParam());
        HeadlessDriver(engine).RunFrames(1);
        const float aspect = static_cast<float>(screen.w) / static_cast<float>(screen.h);
        std::vector<float> sizes{engine.FindFirst<Camera>()->orthographicSize};
        for (const auto* zone : engine.FindAll<game::changeCameraSize>()) sizes.push_back(zone->camSize);
        for (float size : sizes) {
            halfWidth = std::max(halfWidth, size * aspect);
            halfHeight = std::max(halfHeight, size);
        }
    }
    for (const SpriteRenderer* renderer : engine.FindAll<SpriteRenderer>()) {
        if (renderer->sortingLayer != "Default" || !renderer->sprite) continue;
        const Area area = Covered(*renderer);
        if (renderer->object().parent() && renderer->object().parent()->name() == "Tiles") {
            level = {std::min(level.left, area.left), std::min(level.bottom, area.bottom),
                     std::max(level.right, area.right), std::max(level.top, area.top)};
        } else if (renderer->material.repeat) {
            walls.push_back(area);
        }
    }
    // The pirate stays between the walls; the camera leads him by 3 and looks up to 1.8 above him.
    const Area reach{level.left - 3.0f - halfWidth, level.bottom - 2.0f - halfHeight, level.right + 3.0f + halfWidth,
                     level.top + 2.0f + halfHeight};
    int bare = 0;
    for (float x = reach.left; x <= reach.right; x += 0.25f)
        for (float y = reach.bottom; y <= reach.top; y += 0.25f) {
            if (level.Holds(x, y)) continue;
            if (std::none_of(walls.begin(), walls.end(), [&](const Area& wall) { return wall.Holds(x, y); })) ++bare;
        }
    EXPECT_EQ(bare, 0) << "points past the walls with no rock, within " << halfWidth << " x " << halfHeight
                       << " of a camera";
}

// ---- Arenas ---------------------------------------------------------------------------------

using ShippedArena = ShippedFile;

std::vector<std::string> Levels();

// An arena ends only at the pirate's death: no flag to walk to, the waves shown with the win
// menu, and a first skeleton a new player can beat, the gentlest of at least three kinds.
TEST_F(ShippedArena, EndsOnlyAtDeathAndOpensWithItsGentlestOfThreeKinds) {
    int arenas = 0;
    for (const std::string& level : Levels()) {
        engine.LoadSceneNow(level);
        const auto* spawner = engine.FindFirst<game::Spawner>();
        if (!spawner) continue;
        SCOPED_TRACE(level);
        ++arenas;
        for (const game::End* finish : engine.FindAll<game::End>()) EXPECT_FALSE(finish->isActiveAndEnabled());

        auto* ui = engine.FindFirst<game::UI>();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(spawner->cash);
        EXPECT_FALSE(spawner->cash->isActiveAndEnabled());
        ui->ShowWinMenu(0);
        EXPECT_TRUE(spawner->cash->isActiveAndEnabled()) << "the waves are read with the win menu";

        std::vector<const game::Skeleton*> kinds;
        for (const auto& entry : spawner->skeletons) kinds.push_back(entry->GetComponent<game::Skeleton>());
        std::vector<const game::Skeleton*> distinct = kinds;
        std::sort(distinct.begin(), distinct.end());
        EXPECT_GE(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), 3);
        for (const game::Skeleton* kind : kinds) {
            EXPECT_LE(kinds.front()->maxLives, kind->maxLives) << kind->object().name();
            EXPECT_LE(kinds.front()->damage, kind->damage) << kind->object().name();
        }
    }
    EXPECT_GE(arenas, 3);
}

// ---- The first menu after a save that could not be read ----------------------------------

using ShippedMainMenu = ShippedFile;

TEST_F(ShippedMainMenu, TellsOnceUnderWhichNameADamagedSaveWasKept) {
    struct Damage {
        const char* name;
        void (*make)(const std::string& path);
    };
    const Damage damages[] = {
        {"truncated",
         [](const std::string& path) {
             {
                 PreferencesStore store(path);
                 for (int i = 0; i < 300; ++i) store.SetInt("progress" + std::to_string(i), i);
             }
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         }},
        {"random bytes",
         [](const std::string& path) {
             std::mt19937 random(7);
             std::string bytes(6000, '\0');
             for (char& byte : bytes) byte = static_cast<char>(random());
             std::ofstream(path, std::ios::binary) << bytes;
         }},
        {"wrong schema",
         [](const std::string& path) { Database(path).Exec("CREATE TABLE prefs(name TEXT, score REAL)"); }},
        {"readable", [](const std::string&) {}},
    };
    auto object = [this](const std::string& name) {
        SceneObject* found = nullptr;
        engine.VisitObjects([&](SceneObject& candidate) {
            if (!found && candidate.name() == name) found = &candidate;
        });
        return found;
    };
    auto noticeShows = [&] {
        const SceneObject* window = object("NoticeWindow");
        return window && window->activeInHierarchy();
    };
    auto showMenu = [&] {
        engine.LoadSceneNow("main");
        HeadlessDriver(engine).RunFrames(1);
    };
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("cutlass-notice-" + std::to_string(std::random_device{}()));
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        game::ProcessState::Reset();
        game::GPS::Bind(&engine);
        game::LangManager::Bind(&engine.device());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "prefs.sqlite").string();
        damage.make(path);
        engine.SetPreferences(std::make_unique<PreferencesStore>(path, PreferencesStore::Sharing::Alone));
        const std::string kept = engine.prefs().MovedAsideTo();

        showMenu();
        if (kept.empty()) {
            EXPECT_STREQ(damage.name, "readable");
            EXPECT_FALSE(noticeShows());
            continue;
        }
        EXPECT_EQ(std::filesystem::path(kept).parent_path(), dir);
        ASSERT_TRUE(noticeShows());
        ASSERT_NE(object("NoticeText"), nullptr);
        EXPECT_EQ(object("NoticeText")->GetComponent<UiText>()->text,
                  "Saved progress could not be read. It was kept as " + std::filesystem::path(kept).filename().string() +
                      "; a new game was started.");
        UiButton* ok = FindButtonBoundTo(engine, "Close");
        ASSERT_NE(ok, nullptr);
        ok->Click();
        EXPECT_FALSE(noticeShows());
        EXPECT_TRUE(object("DamagedSaveNotice")->GetComponent<AudioSource>()->isPlaying()) << "its click";
        // Once a run: the menu shown again says nothing more.
        showMenu();
        EXPECT_FALSE(noticeShows());
    }
    engine.SetPreferences(std::make_unique<PreferencesStore>(":memory:"));
    std::filesystem::remove_all(dir);
}

// ---- The menus of a level, by the keys -----------------------------------------------------

// Writes down each sound that starts and each that is cut off, while it is the engine's device.
class CountingAudio final : public AudioDevice {
public:
    explicit CountingAudio(Engine& engine) : engine_(engine) { engine_.SetAudioDevice(this); }
    ~CountingAudio() override { engine_.SetAudioDevice(nullptr); }
    CountingAudio(const CountingAudio&) = delete;
    CountingAudio& operator=(const CountingAudio&) = delete;

    std::vector<std::string> calls;
    int Play(const std::shared_ptr<const AudioClip>& clip, float, bool) override {
        calls.push_back("play " + clip->name);
        return static_cast<int>(calls.size());
    }
    void Stop(int) override { calls.push_back("stop"); }
    void SetVolume(int, float) override {}
    void SetPaused(bool) override {}

private:
    Engine& engine_;
};

using ShippedLevelMenus = ShippedFile;

// Every button of the pause, win and lose menus, reached by the arrows and pressed with Enter
// (or the window's back button, with Escape), does what a tap does and clicks as its operation
// says: all but Next, whose operation plays none. A click heard as its button loads a scene
// plays out.
TEST_F(ShippedLevelMenus, EveryButtonWorksByKeysAndClicksAsItsOperationSays) {
    struct Case {
        const char* menu;
        const char* button;
        const char* key;
        bool clicks;
        const char* scene;  // where it leads; the level itself when it stays
    };
    const Case cases[] = {
        {"PauseMenu", "ResumeButton", "Return", true, "map0"},
        {"PauseMenu", "ResumeButton", "Escape", true, "map0"},
        {"PauseMenu", "PauseRestartButton", "Return", true, "map0"},
        {"PauseMenu", "PauseExitButton", "Return", true, "main"},
        {"WinMenu", "NextButton", "Return", false, "map1"},
        {"WinMenu", "WinRestartButton", "Return", true, "map0"},
        {"WinMenu", "WinExitButton", "Return", true, "main"},
        {"WinMenu", "WinExitButton", "Escape", true, "main"},
        {"LoseMenu", "LoseRestartButton", "PadA", true, "map0"},
        {"LoseMenu", "LoseExitButton", "Return", true, "main"},
        {"LoseMenu", "LoseExitButton", "PadB", true, "main"},
    };
    CountingAudio audio(engine);
    engine.device().online = false;  // no ad over the next run
    HeadlessDriver driver(engine);
    auto tap = [&](const char* key) {
        engine.input().SetKey(key, true);
        driver.RunFrames(1);
        engine.input().SetKey(key, false);
    };
    auto focused = [&] {
        const UiButton* button = engine.ui().FocusedButton();
        return button ? button->object().name() : std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " by " + c.key);
        engine.LoadSceneNow("map0");
        driver.RunFrames(2);
        game::UI& hud = *engine.FindFirst<game::UI>();
        if (std::string(c.menu) == "PauseMenu") {
            tap("Escape");
        } else {
            tap("Right");  // a keyboard player
            if (std::string(c.menu) == "WinMenu") hud.ShowWinMenu(3);
            if (std::string(c.menu) == "LoseMenu") hud.ShowLoseMenu();
        }
        driver.RunFrames(6);  // the pause's own click has rung out
        ASSERT_TRUE(engine.FindObject(c.menu));
        if (std::string(c.key) != "Escape" && std::string(c.key) != "PadB")
            for (int moves = 0; moves < 4 && focused() != c.button; ++moves) tap(moves % 2 ? "Right" : "Down");
        if (std::string(c.key) == "Escape" || std::string(c.key) == "PadB") {
            ASSERT_NE(focused(), "") << "the focus shows in the menu";
        } else {
            ASSERT_EQ(focused(), c.button);
        }
        audio.calls.clear();
        tap(c.key);
        driver.RunFrames(1);
        EXPECT_EQ(audio.calls, c.clicks ? std::vector<std::string>{"play ui_click"} : std::vector<std::string>{});
        EXPECT_EQ(engine.activeSceneName(), c.scene);
        EXPECT_EQ(engine.FindObject(c.menu), nullptr) << "the menu is gone";
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    }
}

// A won level plays on under its menu: there Space is still the pirate's jump, and Enter presses
// the menu's button. Out of the level, Space presses buttons again.
TEST_F(ShippedLevelMenus, SpaceStaysTheJumpUnderALevelsMenuAndPressesInTheMainMenu) {
    engine.device().online = false;
    HeadlessDriver driver(engine);
    auto tap = [&](const char* key) {
        engine.input().SetKey(key, true);
        driver.RunFrames(1);
        engine.input().SetKey(key, false);
    };
    engine.LoadSceneNow("map0");
    driver.RunFrames(30);  // landed
    tap("Right");
    engine.FindFirst<game::UI>()->ShowWinMenu(3);
    driver.RunFrames(2);
    ASSERT_NE(engine.ui().FocusedButton(), nullptr);
    ASSERT_EQ(engine.ui().FocusedButton()->object().name(), "NextButton");
    const float ground = engine.FindFirst<game::Pirate>()->transform().position().y;
    tap("Space");
    driver.RunFrames(10);
    EXPECT_GT(engine.FindFirst<game::Pirate>()->transform().position().y, ground + 0.5f) << "he jumped";
    EXPECT_EQ(engine.activeSceneName(), "map0");
    ASSERT_TRUE(engine.FindObject("WinMenu"));

    // Today's reward was offered, so the menu itself has the focus; Play leads to the world map.
    engine.prefs().SetInt("yesterday", engine.device().dayOfMonth);
    engine.RegisterScene("levels", [](SceneTree&) {});
    engine.LoadSceneNow("main");
    driver.RunFrames(2);
    tap("Space");
    driver.RunFrames(1);
    EXPECT_EQ(engine.activeSceneName(), "levels") << "Space pressed Play";
}

// ---- The tutorial panel --------------------------------------------------------------------

using ShippedTutorial = ShippedFile;

// Both hints, as the first harbour shows them to a new player, stay inside their label, and the
// panel inside the screen, from a small landscape screen to an upright phone.
TEST_F(ShippedTutorial, HintsFitTheirLabelOnEveryScreen) {
    engine.LoadSceneNow("port0");
    HeadlessDriver driver(engine);
    driver.RunFrames(2);  // the pirate starts inside the zone
    const SceneObject& panel = *engine.FindFirst<game::UI>()->tutorial;
    UiText& label = *panel.GetComponentInChildren<UiText>();
    for (const char* hint : {"Jump to enter the level!", "Jump in the water to leave"}) {
        ASSERT_TRUE(panel.activeSelf());
        ASSERT_EQ(label.text, hint);
        for (SizeI screen : {SizeI{960, 640}, SizeI{480, 320}, SizeI{1280, 720}, SizeI{720, 1280}}) {
            SCOPED_TRACE(std::string(hint) + " at " + std::to_string(screen.w) + "x" + std::to_string(screen.h));
            const RectF box = UiRectOf(label.object(), screen);
            const int pixels = static_cast<int>(std::lround(static_cast<float>(label.fontSize) * UiScaleOf(panel, screen)));
            const TextLayout* glyphs = label.LaidOut(pixels, static_cast<int>(box.w));
            ASSERT_NE(glyphs, nullptr);
            EXPECT_LE(static_cast<float>(glyphs->size.w), box.w);
            EXPECT_LE(static_cast<float>(glyphs->size.h), box.h);
            const RectF whole = UiRectOf(panel, screen);
            EXPECT_GE(whole.x, 0.0f);
            EXPECT_LE(whole.x + whole.w, static_cast<float>(screen.w));
        }
        driver.RunSeconds(2.1);
    }
}

// ---- The menus' windows --------------------------------------------------------------------

using ShippedWindow = ShippedFile;

// Every label of a window the menus place, on a device of each of the game's languages, stays
// inside its box and on the screen, from a small landscape screen to an upright phone.
TEST_P(ShippedWindow, EveryLabelFitsItsBoxInEveryLanguageOnEveryScreen) {
    const std::string window = GetParam();
    engine.RegisterScene("window", [&window](SceneTree& tree) { tree.Instantiate(*tree.FindTemplate(window), {}); });
    for (const char* language : {"en", "ru", "pt"}) {
        game::ProcessState::Reset();  // the language is read once a process
        game::GPS::Bind(&engine);
        game::LangManager::Bind(&engine.device());
        engine.device().language = language;
        engine.LoadSceneNow("window");
        // Labels are translated when their window first shows.
        engine.VisitObjects([](SceneObject& object) { object.SetActive(true); });
        const std::vector<UiText*> labels = engine.FindAll<UiText>(true);
        ASSERT_FALSE(labels.empty());
        for (SizeI screen : {SizeI{960, 640}, SizeI{480, 320}, SizeI{1280, 720}, SizeI{2400, 1080}, SizeI{1024, 768},
                             SizeI{720, 1280}, SizeI{1080, 2400}}) {
            for (UiText* label : labels) {
                SCOPED_TRACE(std::string(language) + " " + std::to_string(screen.w) + "x" + std::to_string(screen.h) +
                             " " + label->object().name() + ": " + label->text);
                const RectF box = UiRectOf(label->object(), screen);
                const float scale = UiScaleOf(label->object(), screen);
                const TextLayout* glyphs = label->LaidOut(static_cast<int>(std::lround(static_cast<float>(label->fontSize) * scale)),
                                                        label->wrap ? static_cast<int>(box.w) : 0);
                ASSERT_NE(glyphs, nullptr);
                EXPECT_LE(static_cast<float>(glyphs->size.w), box.w);
                EXPECT_LE(static_cast<float>(glyphs->size.h), box.h);
                EXPECT_GE(box.x, 0.0f);
                EXPECT_GE(box.y, 0.0f);
                EXPECT_LE(box.x + box.w, static_cast<float>(screen.w));
                EXPECT_LE(box.y + box.h, static_cast<float>(screen.h));
            }
        }
    }
}

// ---- The title screen --------------------------------------------------------------------

using ShippedTitle = ShippedFile;

// Every label of the title and its settings window, as an English, Russian and Portuguese
// device shows it, stays inside its box, and every button inside the screen, from a small
// landscape screen to a wide phone and an upright one.
TEST_F(ShippedTitle, EveryLabelFitsItsBoxInEveryLanguageOnEveryScreen) {
    for (const char* language : {"en", "ru", "pt"}) {
        game::ProcessState::Reset();
        game::LangManager::Bind(&engine.device());
        engine.device().language = language;
        engine.LoadSceneNow("title");
        HeadlessDriver(engine).RunFrames(1);
        engine.FindObject("SettingsButton")->GetComponent<UiButton>()->Click();
        HeadlessDriver(engine).RunFrames(1);
        const std::vector<UiText*> labels = engine.FindAll<UiText>();
        ASSERT_GE(labels.size(), 5u);
        for (SizeI screen : {SizeI{960, 640}, SizeI{480, 320}, SizeI{1280, 720}, SizeI{2340, 1080}, SizeI{720, 1280}}) {
            const std::string at = " at " + std::to_string(screen.w) + "x" + std::to_string(screen.h);
            for (UiText* label : labels) {
                SCOPED_TRACE(std::string(language) + " " + label->object().name() + at);
                const RectF box = UiRectOf(label->object(), screen);
                const float scale = UiScaleOf(label->object(), screen);
                const int pixels = static_cast<int>(std::lround(static_cast<float>(label->fontSize) * scale));
                const TextLayout* glyphs = label->LaidOut(pixels, label->wrap ? static_cast<int>(box.w) : 0);
                ASSERT_NE(glyphs, nullptr);
                EXPECT_LE(static_cast<float>(glyphs->size.w), box.w);
                EXPECT_LE(static_cast<float>(glyphs->size.h), box.h);
            }
            for (UiButton* button : engine.FindAll<UiButton>()) {
                SCOPED_TRACE(button->object().name() + at);
                const RectF whole = UiRectOf(button->object(), screen);
                EXPECT_GE(whole.x, 0.0f);
                EXPECT_GE(whole.y, 0.0f);
                EXPECT_LE(whole.x + whole.w, static_cast<float>(screen.w));
                EXPECT_LE(whole.y + whole.h, static_cast<float>(screen.h));
            }
        }
    }
}

std::string Named(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(Content, ShippedScene, ::testing::ValuesIn(ContentLibrary(ContentRoot()).Names("scenes")),
                         Named);
std::vector<std::string> Levels() {
    std::vector<std::string> levels;
    for (const std::string& scene : ContentLibrary(ContentRoot()).Names("scenes"))
        if (scene.rfind("map", 0) == 0) levels.push_back(scene);
    return levels;
}
// The levels and the ports: every scene the pirate walks in.
std::vector<std::string> Walked() {
    std::vector<std::string> scenes = Levels();
    for (const std::string& scene : ContentLibrary(ContentRoot()).Names("scenes"))
        if (scene.rfind("port", 0) == 0) scenes.push_back(scene);
    return scenes;
}
INSTANTIATE_TEST_SUITE_P(Content, ShippedLevel, ::testing::ValuesIn(Walked()), Named);
INSTANTIATE_TEST_SUITE_P(Content, ShippedWindow, ::testing::Values("StoreWindow", "DailyRewardWindow"), Named);
INSTANTIATE_TEST_SUITE_P(Content, ShippedTemplate,
                         ::testing::ValuesIn(ContentLibrary(ContentRoot()).Names("templates")), Named);

}  // namespace
}  // namespace engine
