/*
 * Drives a store's rewarded video from request to payout on a headless engine. A request starts a
 * load, the loaded video goes on screen, and finishing it adds three coins to the saved "cash".
 * The fixture registers the scenes and logs each ad operation the service reports by name, so
 * tests can count loads and shows. Nothing moves between calls: a test must run the frames itself,
 * first past the load, then past the end of the video, before it reads the balance.
 */
#include <gtest/gtest.h>

#include "GameTest.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/Engine.h"
#include "engine/services/AdService.h"
#include "engine/services/LocalAdService.h"
#include "engine/system/AudioClip.h"
#include "engine/ui/UiText.h"
#include "game/meta/MenuManager.h"
#include "game/meta/PiratesList.h"
#include "game/meta/Store.h"
#include "game/services/AdIds.h"
#include "game/services/GPS.h"

namespace game {
namespace {

// Two menus with a coin store each, the main menu with its coin text and the world map, and a
// scene without: the store's object holds its click, its window and its loading overlay.
class StoreTest : public testing::GameTest {
protected:
    // The ad unit and the GPS binding outlive a single test, so each fixture sets them anew for
    // its own engine before a scene loads.
    StoreTest() {
        AdIds::rewardedUnit = "rewarded-unit";
        GPS::Bind(&engine);
        engine.RegisterScene("main", [](engine::SceneTree& scene) {
            BuildStore(scene);
            engine::SceneObject& menu = scene.CreateObject("Menu");
            menu.AddComponent<PiratesList>();
            menu.AddComponent<MenuManager>().coinsText = scene.CreateObject("Coins", &menu).AddComponent<engine::UiText>();
        });
        engine.RegisterScene("levels", BuildStore);
        engine.RegisterScene("empty", [](engine::SceneTree&) {});
        engine.ads().SetEventListener([this](const std::string& op) { adOps.push_back(op); });
    }

    static void BuildStore(engine::SceneTree& scene) {
        engine::SceneObject& object = scene.CreateObject("Store");
        auto& click = object.AddComponent<engine::AudioSource>();
        click.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"click", std::vector<float>(4410, 0.1f)});
        Store& store = object.AddComponent<Store>();
        store.store = &scene.CreateObject("StoreMenu", &object);
        store.loadingMenu = &scene.CreateObject("LoadingMenu", &object);
        // Both start hidden, so a test that finds one active knows the store itself showed it.
        store.store->SetActive(false);
        store.loadingMenu->SetActive(false);
    }

    // Loads the scene and runs its first frame, so a store there has taken the video.
    void Load(const std::string& scene) {
        engine.LoadSceneNow(scene);
        driver.RunFrames(1);
    }
    // Only for scenes built with a store: in "empty" the search finds none and there is nothing to
    // dereference.
    Store& Open(const std::string& scene) {
        Load(scene);
        return *engine.FindFirst<Store>();
    }
    void RunPastLoad() { driver.RunSeconds(engine::LocalAdService::kLoadSeconds + 0.05); }
    // Watches the video on screen to the end and lets its reward arrive.
    void WatchShownVideo() {
        // The assertion fails when no video is on screen, but it leaves only this helper; the
        // calling test runs on.
        ASSERT_TRUE(engine.ads().FinishShown(true));
        driver.RunFrames(2);
    }
    int Cash() { return engine.prefs().GetInt("cash"); }
    int Count(const std::string& op) { return static_cast<int>(std::count(adOps.begin(), adOps.end(), op)); }

    // Declared ahead of the driver, which is constructed from it.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    std::vector<std::string> adOps;
};

TEST_F(StoreTest, EveryButtonClicksAndTheWindowOpensAndCloses) {
    Store& store = Open("main");
    struct Case {
        void (Store::*button)();
        bool windowAfter;
    };
    // The cases share one store, so their order counts: the window opens, stays open through a
    // request, then closes.
    for (const Case& c : {Case{&Store::showStoreUI, true}, Case{&Store::LookRewardedAd, true},
                          Case{&Store::closeStoreUI, false}}) {
        // Silences the click of the case before, which could otherwise pass for this one's.
        store.audioSource->Stop();
        (store.*c.button)();
        EXPECT_TRUE(store.audioSource->isPlaying());
        EXPECT_EQ(store.store->activeSelf(), c.windowAfter);
    }
}

TEST_F(StoreTest, TheLoadingOverlayShowsForTheFrameOfARequest) {
    Store& store = Open("main");
    // No frame runs before the next two checks, so the overlay and the load must both start inside
    // this call.
    store.LookRewardedAd();
    EXPECT_TRUE(store.loadingMenu->activeSelf());
    EXPECT_EQ(Count("rewarded_load"), 1);
    driver.RunFrames(1);
    EXPECT_FALSE(store.loadingMenu->activeSelf());
}

TEST_F(StoreTest, TwoRequestsThenOneWatchedVideoPayThreeCoinsOnce) {
    engine.prefs().SetInt("cash", 10);
    Store& store = Open("main");
    store.LookRewardedAd();
    driver.RunFrames(1);
    // Asked again while the first load is still under way; the two requests must end in one show.
    store.LookRewardedAd();
    RunPastLoad();
    EXPECT_EQ(Count("rewarded_show"), 1);
    WatchShownVideo();
    // Time for a second video or payout to turn up: the balance must stay at 10 + 3 = 13.
    driver.RunSeconds(3.0);
    EXPECT_EQ(Cash(), 13);
    EXPECT_EQ(Count("rewarded_show"), 1);
}

TEST_F(StoreTest, CoinsAVideoPaysShowInTheMainMenuAtOnce) {
    engine.prefs().SetInt("cash", 4);
    Open("main").LookRewardedAd();
    RunPastLoad();
    WatchShownVideo();
    // 4 + 3 = 7, read without reloading the menu, so the label must have been refreshed in the
    // running scene.
    EXPECT_EQ(engine.FindFirst<MenuManager>()->coinsText->text, "7");
}

TEST_F(StoreTest, WithoutANetworkARequestOnlyClicks) {
    // Set before the scene loads, so the store is offline from its first frame.
    engine.device().online = false;
    Store& store = Open("main");
    store.LookRewardedAd();
    EXPECT_TRUE(store.audioSource->isPlaying());
    EXPECT_FALSE(store.loadingMenu->activeSelf());
    driver.RunSeconds(3.0);
    EXPECT_EQ(Count("rewarded_load"), 0);
    EXPECT_EQ(Cash(), 0);
}

TEST_F(StoreTest, AVideoThatEndsAfterTheSceneChangedStillPaysOnce) {
    struct Case {
        const char* name;
        const char* next;       // the scene loaded while the video loads
        bool askAgainThere;     // its own store asks for a video too
    };
    for (const Case& c : {Case{"to a scene without a store", "empty", false},
                          Case{"to another store that asks again", "levels", true},
                          Case{"back into the same menu", "main", false}}) {
        SCOPED_TRACE(c.name);
        // The saved balance carries over between cases, so each starts from zero.
        engine.prefs().SetInt("cash", 0);
        Open("main").LookRewardedAd();
        // Runs a single frame, which leaves the video still loading when the store that asked for
        // it is gone.
        Load(c.next);
        if (c.askAgainThere) engine.FindFirst<Store>()->LookRewardedAd();
        RunPastLoad();
        WatchShownVideo();
        // Leaves room for a duplicate payout, which would show as 6 instead of 3.
        driver.RunSeconds(2.0);
        EXPECT_EQ(Cash(), 3);
    }
}

}  // namespace
}  // namespace game
