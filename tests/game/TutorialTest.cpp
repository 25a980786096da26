/*
 * These tests move the pirate in and out of a trigger zone and check which hint the tutorial panel
 * shows, for how long, and what is saved. StartLevel loads a level and adds the zone, Enter and
 * Leave place the pirate and run frames so the trigger can react, and Hint reads the panel. Number
 * 0 starts a chain: the first hint, then after about two seconds the water hint, with the zone's
 * number moving to 1 and the saved flag to 1. The timed checks sit just before and just after each
 * change, so altered hint durations need altered waits here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelScene.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/shared/SavedKeys.h"
#include "game/world/Tutorial.h"

namespace game::testing {
namespace {

constexpr const char* kEnterHint = "Jump to enter the level!";
constexpr const char* kWaterHint = "Jump in the water to leave";

// A platformer level with one tutorial zone on the ground at x = -10, clear of the pirate's
// reach trigger (3 units ahead of him) while he stands in it.
class TutorialTest : public LevelScene {
protected:
    void StartLevel(int number) {
        AddLevel("map0");
        Load("map0");
        engine::SceneObject& zone = engine.CreateObject("Zone");
        zone.transform().SetPosition(kZoneAt);
        auto& trigger = zone.AddComponent<engine::BoxCollider>();
        // The zone reaches from x = -11 to x = -9. A pirate at -10 has his reach at -7, outside
        // it, so Enter brings in his body alone.
        trigger.SetSize({2.0f, 4.0f});
        trigger.SetTrigger(true);
        tutorial_ = &zone.AddComponent<Tutorial>();
        // Set before the first frame runs, so the zone begins with the number under test.
        tutorial_->number = number;
        driver.RunFrames(1);
    }
    void Enter() { Visit(kZoneAt + engine::Vec2{0.0f, -0.1f}); }
    void Leave() { Visit({0.0f, -0.1f}); }
    void Visit(engine::Vec2 at) {
        pirate().transform().SetPosition(at);
        driver.RunFrames(2);
    }

    // "Tutorial" here is the panel object of the scene, not the Tutorial component on the zone.
    bool PanelShows() { return Object("Tutorial").activeSelf(); }
    // A hidden panel gives an empty string whatever text it still holds, so comparing with ""
    // checks that nothing is on show.
    std::string Hint() { return PanelShows() ? Component<engine::UiText>("TutorialText").text : std::string(); }
    int Showed1() { return engine.prefs().GetInt(SavedKeys::kShowed1); }
    Tutorial& tutorial() { return *tutorial_; }

    static constexpr engine::Vec2 kZoneAt{-10.0f, 0.0f};

private:
    engine::Ref<Tutorial> tutorial_;
};

TEST_F(TutorialTest, AFirstVisitShowsBothHintsInTurnAndSavesThatTheyWereSeen) {
    StartLevel(0);
    auto portrait = std::make_shared<engine::Sprite>();
    Component<engine::UiImage>("Portrait").sprite = portrait;

    Enter();
    EXPECT_EQ(Hint(), kEnterHint);
    EXPECT_EQ(Showed1(), 0);
    // The first hint is still up after 1.9 seconds and replaced by 2.1. The water hint then
    // outlasts another 3.3 seconds and is gone 0.2 later, which puts its length near 3.5 seconds.
    driver.RunSeconds(1.9);
    EXPECT_EQ(Hint(), kEnterHint);

    driver.RunSeconds(0.2);
    EXPECT_EQ(Hint(), kWaterHint);
    EXPECT_EQ(tutorial().number, 1);
    EXPECT_EQ(Showed1(), 1);
    driver.RunSeconds(3.3);
    EXPECT_EQ(Hint(), kWaterHint);
    driver.RunSeconds(0.2);
    EXPECT_FALSE(PanelShows());
    // The hints bring no portrait of their own: the panel keeps the scene's.
    EXPECT_EQ(Component<engine::UiImage>("Portrait").sprite, portrait);

    // The zone has moved on for the rest of the scene: the second hint again.
    Leave();
    Enter();
    EXPECT_EQ(Hint(), kWaterHint);
}

TEST_F(TutorialTest, WhatAZoneShowsDependsOnItsNumberAndTheSavedFlag) {
    struct Case {
        int number;
        int showed1;  // saved before the level starts
        const char* shows;  // "" for nothing, ever
    };
    // With number 0 the saved flag suppresses the hints, while number 1 shows the water hint
    // whether or not the flag is set. Numbers 2 and -1 show nothing.
    for (const Case& c : {Case{0, 1, ""}, Case{1, 1, kWaterHint}, Case{1, 0, kWaterHint}, Case{2, 0, ""},
                          Case{-1, 0, ""}}) {
        SCOPED_TRACE("number " + std::to_string(c.number) + ", Showed1 " + std::to_string(c.showed1));
        engine.prefs().SetInt(SavedKeys::kShowed1, c.showed1);
        StartLevel(c.number);
        Enter();
        EXPECT_EQ(Hint(), c.shows);
        // Showing the water hint sets the flag, so the case of number 1 with flag 0 ends at 1.
        // When nothing is shown the flag keeps the value it had.
        EXPECT_EQ(Showed1(), std::string(c.shows).empty() ? c.showed1 : 1);
        // Nothing left running turns up later, and nothing chains on.
        driver.RunSeconds(2.5);
        // The wait of 2.5 seconds is longer than the first hint's two, so a chained hint would
        // have appeared, yet shorter than the water hint's 3.5, so that one must still be up.
        EXPECT_EQ(Hint(), c.shows);
        EXPECT_EQ(tutorial().number, c.number);
    }
}

TEST_F(TutorialTest, LeavingHidesThePanelAtOnceButTheChainRunsOn) {
    StartLevel(0);
    Enter();
    driver.RunSeconds(1.0);
    Leave();
    EXPECT_FALSE(PanelShows());

    // One second inside and 1.1 outside pass the two-second mark, so the panel comes back although
    // the pirate is no longer in the zone.
    driver.RunSeconds(1.1);
    EXPECT_EQ(Hint(), kWaterHint);
    EXPECT_EQ(Showed1(), 1);
}

TEST_F(TutorialTest, ThePiratesTriggerCountsOnEntryAndAnyColliderLeavingHidesThePanel) {
    StartLevel(1);
    // Only his reach, three units ahead, inside the zone.
    Visit(kZoneAt - engine::Vec2{3.0f, 0.1f});
    EXPECT_EQ(Hint(), kWaterHint);
    Leave();

    engine::SceneObject& crate = Object("Crate");
    crate.transform().SetPosition(kZoneAt);
    driver.RunFrames(2);
    EXPECT_FALSE(PanelShows()) << "only the pirate starts a hint";
    // The crate cannot open the panel, so it is switched on by hand to give the crate's exit
    // something to hide.
    Object("Tutorial").SetActive(true);
    crate.transform().SetPosition({-20.0f, 5.0f});
    driver.RunFrames(2);
    EXPECT_FALSE(PanelShows());
}

TEST_F(TutorialTest, AGivenPortraitGoesOnThePanelsFirstChild) {
    StartLevel(5);
    auto captain = std::make_shared<engine::Sprite>();
    // Called directly, without a visit to the zone, so the text and portrait come from these
    // arguments alone.
    tutorial().ShowText("Ahoy", 1.0f, captain, false);
    EXPECT_EQ(Hint(), "Ahoy");
    EXPECT_EQ(Component<engine::UiImage>("Portrait").sprite, captain);
}

TEST_F(TutorialTest, WithoutAPanelTheChainStillRunsAndSavesTheFlag) {
    StartLevel(0);
    // Cleared before the second zone is created, so that zone starts without a panel to find.
    Object("HUD").GetComponent<UI>()->tutorial = nullptr;
    engine::SceneObject& bare = engine.CreateObject("BareZone");
    Tutorial& zone = bare.AddComponent<Tutorial>();
    driver.RunFrames(1);
    // BareZone has no collider, so this call stands in for the pirate's entry and starts the
    // chain.
    zone.DefineText();
    driver.RunSeconds(2.1);
    EXPECT_EQ(zone.number, 1);
    EXPECT_EQ(Showed1(), 1);
    EXPECT_FALSE(PanelShows());
}

}  // namespace
}  // namespace game::testing
