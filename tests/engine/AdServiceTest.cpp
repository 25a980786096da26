/*
 * Drives the local ad service through simulated time in a headless engine and checks when
 * interstitials and rewarded videos load, show, pay and close. An ad is requested, time runs past
 * its load and its loaded handler normally shows it; a test then lets it play, clicks its close
 * button or calls FinishShown. Two logs are compared with expected lists: ops holds what the
 * service reports to its listener, events what the ads' handlers receive. A closed ad stops
 * showing at once, while a video's final events and the overlay's removal are checked after
 * further frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/HeadlessDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"

namespace engine {
namespace {

class AdServiceTest : public ::testing::Test {
protected:
    AdServiceTest() {
        ads.SetEventListener([this](const std::string& op) { ops.push_back(op); });
        RewardedVideo& video = ads.rewardedVideo();
        // The capture refers to the service's own video object, not to the local reference, so it
        // stays usable after the constructor returns.
        video.SetLoadedHandler([this, &video] {
            events.push_back("loaded");
            // With showOnLoad false the video stays loaded, and a test can call Show itself.
            if (showOnLoad && video.IsLoaded()) video.Show();
        });
        video.SetRewardedHandler([this] { events.push_back("rewarded"); });
        video.SetClosedHandler([this] { events.push_back("closed"); });
        engine.RegisterScene("a", [](SceneTree&) {});
        engine.RegisterScene("b", [](SceneTree&) {});
        engine.LoadSceneNow("a");
    }

    // Gives the first match in visiting order, or null. Inactive objects count too: the close
    // button is found and read before it becomes active.
    SceneObject* Find(const std::string& name) {
        SceneObject* found = nullptr;
        engine.VisitObjects([&](SceneObject& object) {
            if (!found && object.name() == name) found = &object;
        });
        return found;
    }
    // Dereferences what it finds unchecked, so call it only while an ad's overlay exists.
    UiButton& CloseButton() { return *Find("AdClose")->GetComponent<UiButton>(); }

    // An interstitial that shows itself once it has loaded, as the game's are.
    std::shared_ptr<Interstitial> AskForInterstitial() {
        auto ad = ads.CreateInterstitial("interstitial-unit");
        // The ad comes in as an argument, so the handler need not hold a shared pointer that would
        // keep the ad alive through itself. Unlike the video's handler, it ignores showOnLoad.
        ad->SetLoadedHandler([this](Interstitial& loaded) {
            events.push_back("interstitial loaded");
            loaded.Show();
        });
        ad->LoadAd(AdRequest{});
        return ad;
    }
    void AskForVideo() { ads.rewardedVideo().LoadAd(AdRequest{}, "rewarded-unit"); }
    // Past the load and the frame it shows in.
    void RunPastLoad() { driver.RunSeconds(LocalAdService::kLoadSeconds + 0.05); }

    // Declared before driver and ads, which are built from it: members are destroyed in reverse
    // order, so the engine outlives both.
    Engine engine;
    HeadlessDriver driver{engine};
    LocalAdService ads{engine};
    std::vector<std::string> ops;
    std::vector<std::string> events;
    bool showOnLoad = true;
};

TEST_F(AdServiceTest, AnInterstitialLoadsAfterTheDelayAndTellsOnce) {
    auto ad = ads.CreateInterstitial("interstitial-unit");
    int loaded = 0;
    ad->SetLoadedHandler([&](Interstitial&) { ++loaded; });
    ad->LoadAd(AdRequest{});
    ad->LoadAd(AdRequest{});  // while the first is on its way
    EXPECT_EQ(loaded, 0);
    // Ends 0.05 s short of the load; the next 0.1 s ends 0.05 s past it. The 3 s after that would
    // reveal a second notice from the repeated request.
    driver.RunSeconds(LocalAdService::kLoadSeconds - 0.05);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(loaded, 0);
    driver.RunSeconds(0.1);
    EXPECT_TRUE(ad->IsLoaded());
    driver.RunSeconds(3.0);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(ads.IsShowing());
}

TEST_F(AdServiceTest, OfflineNothingLoadsNothingShowsAndNoEventComes) {
    engine.device().online = false;
    auto ad = AskForInterstitial();
    AskForVideo();
    driver.RunSeconds(3.0);
    ad->Show();
    ads.rewardedVideo().Show();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(ads.rewardedVideo().IsLoaded());
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_FALSE(ads.FinishShown(true));
    // Requests are logged even offline, but the refused Show calls add nothing.
    EXPECT_EQ(ops, (std::vector<std::string>{"interstitial_load", "rewarded_load"}));
}

TEST_F(AdServiceTest, AnInterstitialCoversTheGameAndItsCloseButtonComesAfterTwoSeconds) {
    auto ad = AskForInterstitial();
    RunPastLoad();
    ASSERT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ad->IsLoaded());  // shown once, then spent
    SceneObject* overlay = Find("Interstitial");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->GetComponent<Canvas>()->blocksInput);
    EXPECT_GT(overlay->GetComponent<Canvas>()->sortingOrder, ServiceOverlay::kGamesSortingOrder);
    EXPECT_FALSE(Find("AdClose")->activeInHierarchy());

    // RunPastLoad already ran 0.05 s beyond the load, so this stops about 0.05 s before the button
    // is due, and the next 0.1 s passes that moment.
    driver.RunSeconds(LocalAdService::kCloseButtonSeconds - 0.1);
    EXPECT_FALSE(Find("AdClose")->activeInHierarchy());
    driver.RunSeconds(0.1);
    ASSERT_TRUE(Find("AdClose")->activeInHierarchy());
    CloseButton().Click();
    EXPECT_FALSE(ads.IsShowing());
    driver.RunFrames(1);
    EXPECT_EQ(Find("Interstitial"), nullptr);
    EXPECT_EQ(ops, (std::vector<std::string>{"interstitial_load", "interstitial_show", "closed"}));
}

TEST_F(AdServiceTest, ARewardedVideoPaysOnlyAtTheEndOfItsFiveSeconds) {
    AskForVideo();
    RunPastLoad();
    ASSERT_TRUE(ads.IsShowing());
    driver.RunSeconds(LocalAdService::kRewardedSeconds - 0.1);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ads.IsShowing());
    driver.RunSeconds(0.2);
    EXPECT_FALSE(ads.IsShowing());
    // Leaves time for the last events to arrive, and for a repeated reward to show up if there
    // were one.
    driver.RunSeconds(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "rewarded", "closed"}));
    EXPECT_EQ(ops, (std::vector<std::string>{"rewarded_load", "rewarded_loaded", "rewarded_show", "rewarded_reward",
                                             "closed"}));
}

TEST_F(AdServiceTest, ClosingAVideoEarlyPaysNothing) {
    AskForVideo();
    RunPastLoad();
    driver.RunSeconds(2.0);
    CloseButton().Click();
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});  // the closed event comes later too
    driver.RunSeconds(LocalAdService::kRewardedSeconds);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "closed"}));
}

TEST_F(AdServiceTest, TwoRequestsInARowGiveOneVideoAndOneReward) {
    AskForVideo();
    // One frame is shorter than the load, so the second request meets the first still pending.
    driver.RunFrames(1);
    AskForVideo();
    RunPastLoad();
    ASSERT_TRUE(ads.FinishShown(true));
    // Long enough for a second video to load and log another "loaded".
    driver.RunSeconds(LocalAdService::kLoadSeconds * 3);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "rewarded", "closed"}));
}

TEST_F(AdServiceTest, EventsArriveOnceAfterTheAskingSceneIsReplaced) {
    AskForVideo();
    engine.LoadSceneNow("b");
    RunPastLoad();
    ASSERT_TRUE(ads.IsShowing());
    engine.LoadSceneNow("a");  // the video plays on over the next scene
    driver.RunSeconds(LocalAdService::kRewardedSeconds + 1.0);
    // The events are in by now; one more scene change must not deliver them again.
    engine.LoadSceneNow("b");
    driver.RunSeconds(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "rewarded", "closed"}));
    EXPECT_EQ(Find("RewardedVideo"), nullptr);
}

TEST_F(AdServiceTest, AShowWhileAnotherAdIsUpIsRefusedAndItsAdStaysLoaded) {
    showOnLoad = false;
    // This ad shows itself on loading, so it holds the screen when the video's Show is tried. It
    // is expected to show although the returned pointer is dropped.
    AskForInterstitial();
    AskForVideo();
    RunPastLoad();
    ASSERT_TRUE(ads.IsShowing());
    ads.rewardedVideo().Show();
    EXPECT_TRUE(ads.rewardedVideo().IsLoaded());
    ASSERT_TRUE(ads.FinishShown(false));
    ads.rewardedVideo().Show();
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.rewardedVideo().IsLoaded());
}

TEST_F(AdServiceTest, FinishShownWatchesOrClosesWhatIsOnScreen) {
    struct Case {
        bool video;
        bool watch;
        std::vector<std::string> events;
    };
    // Only a video tells watching from closing, by "rewarded"; an interstitial gives the same
    // events either way.
    const Case cases[] = {
        {true, true, {"loaded", "rewarded", "closed"}},
        {true, false, {"loaded", "closed"}},
        {false, true, {"interstitial loaded"}},
        {false, false, {"interstitial loaded"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.video ? "video " : "interstitial ") + (test.watch ? "watched" : "closed"));
        // The cases share one service, so the log starts empty each time and each case must leave
        // no ad showing.
        events.clear();
        auto ad = test.video ? nullptr : AskForInterstitial();
        if (test.video) AskForVideo();
        RunPastLoad();
        EXPECT_TRUE(ads.FinishShown(test.watch));
        EXPECT_FALSE(ads.IsShowing());
        EXPECT_FALSE(ads.FinishShown(test.watch));
        // A video's rewarded and closed events are due within this one frame.
        driver.RunFrames(1);
        EXPECT_EQ(events, test.events);
    }
}

}  // namespace
}  // namespace engine
