/*
 * Runs whole levels from load to victory or loss and checks what they leave behind: game mode,
 * saved progress, menus, reports and advertisement requests. A test adds a level, sets preferences
 * before Load because the level reads them as it starts, gives the pirate coins and walks him into
 * the finish or calls the ending directly. Each ending that has an advertisement object draws one
 * random number, so tests queue the result first; 0 means no advertisement. Preferences live in
 * the engine across loads, so tests that loop over cases set them again or replace the store.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LevelScene.h"
#include "engine/physics/Body.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/pirate/PlatformerHandle.h"
#include "game/pirate/ShipHandle.h"
#include "game/shared/SavedKeys.h"

namespace game::testing {
namespace {

class LevelFlowTest : public LevelScene {
protected:
    int Saved(const char* key) { return engine.prefs().GetInt(key); }
};

// Drag and handle type are fixed when the pirate is made, so they show whether the mode was known
// by then. A mode decided too late would give the pirate the other mode's values.
TEST_F(LevelFlowTest, ParallaxDecidesTheModeBeforeThePirateIsMadeAndGravityFollowsIt) {
    struct Case {
        const char* scene;
        bool platformer;
        GameMode mode;
        const char* line;
        float gravity;
        float pirateDrag;
    };
    for (const Case& c : {Case{"map2", true, GameMode::Platformer, "Platformer", 1.0f, 0.8f},
                          Case{"map3", false, GameMode::Ship, "Ship", 0.0f, 1.8f}}) {
        SCOPED_TRACE(c.line);
        AddLevel(c.scene, {.platformer = c.platformer});
        // The capture must exist before Load, since the mode's line is logged during it.
        engine::LogCapture lines;
        Load(c.scene);
        EXPECT_EQ(level().gameMode, c.mode);
        EXPECT_TRUE(lines.Contains(c.line));
        // The spawner stands first in the file, yet the pirate was made for the decided mode.
        EXPECT_FLOAT_EQ(pirate().rigidbody2d->linearDrag(), c.pirateDrag);
        EXPECT_EQ(pirate().GetComponent<PlatformerHandle>() != nullptr, c.platformer);
        EXPECT_EQ(pirate().GetComponent<ShipHandle>() != nullptr, !c.platformer);
        // The crate's own 0.3 is overwritten along with every other body.
        std::vector<engine::Body*> bodies = engine.FindAll<engine::Body>();
        // The pirate and the crate. The count guards the loop below, which would pass without
        // checking anything if no body were found.
        ASSERT_EQ(bodies.size(), 2u);
        for (engine::Body* body : bodies) EXPECT_FLOAT_EQ(body->gravityScale(), c.gravity) << body->object().name();
    }
}

TEST_F(LevelFlowTest, StartLoadsTheSavedProgressAndRegistersThePirate) {
    AddLevel("map1");
    Load("map1");
    // A fresh install writes its zeros back, so the keys exist after the first level.
    EXPECT_TRUE(engine.prefs().HasKey(SavedKeys::kCash));
    EXPECT_TRUE(engine.prefs().HasKey(SavedKeys::kCountUnlockedLevels));
    EXPECT_EQ(level().cash(), 0);

    // Changed between two loads, so the 40 can only come from the store being read again at the
    // second start.
    engine.prefs().SetInt(SavedKeys::kCash, 40);
    Load("map1");
    EXPECT_EQ(level().cash(), 40);
    EXPECT_EQ(ResourceHolder::pirate.Get(), &pirate());
    EXPECT_EQ(ResourceHolder::shaderGUItext, engine::Shader::Find("GUI/Text Shader"));
    EXPECT_EQ(ResourceHolder::shaderSpritesDefault, engine::Shader::Find("Sprites/Default"));
}

// With nothing unlocked, map0 is the next level to win, so it pays every coin in full and raises
// the unlocked count from 0 to 1. The run with no coins shows that unlocking does not depend on
// having collected some.
TEST_F(LevelFlowTest, FirstWinOfTheHighestLevelUnlocksTheNextAndReports) {
    for (int coins : {25, 0}) {
        SCOPED_TRACE(coins);
        // A fresh install each time.
        engine.SetPreferences(std::make_unique<engine::PreferencesStore>(":memory:"));
        // The fixture gathers reports across loads, so the first pass's lines would otherwise be
        // compared again in the second.
        reports.clear();
        AddLevel("map0");
        Load("map0");
        pirate().SetCash(coins);
        engine.random().Queue(0);  // no interstitial
        EnterFinish();

        EXPECT_EQ(Saved(SavedKeys::kCountUnlockedLevels), 1);
        EXPECT_EQ(Saved(SavedKeys::kCash), coins);
        EXPECT_EQ(level().cash(), coins);
        EXPECT_TRUE(WinMenuShows(std::to_string(coins)));
        EXPECT_EQ(pirate().cash(), coins);
        // The achievement counts the coins even when there are none.
        EXPECT_EQ(reports, (std::vector<std::string>{"score leaderboard_discoverers 1",
                                                     "increment achievement_captain_morgan " + std::to_string(coins)}));
        // A victory does not stop the level.
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    }
}

// The root is rounded down: 10 coins pay 3 and 99 pay 9. The map6 case is not a replay, but with
// nothing unlocked it lies beyond the next level to win, so its 25 coins pay 5 and the unlocked
// count stays at 0. Neither kind sends a report.
TEST_F(LevelFlowTest, ReplaysAndSkippedAheadLevelsPayTheSquareRoot) {
    struct Case {
        const char* scene;
        int unlocked;
        int coins;
        int reward;
    };
    for (const Case& c : {Case{"map0", 3, 10, 3}, Case{"map0", 3, 16, 4}, Case{"map0", 3, 99, 9},
                          Case{"map0", 3, 1, 1}, Case{"map0", 3, 0, 0}, Case{"map0", 3, 25, 5},
                          Case{"map6", 0, 25, 5}}) {
        SCOPED_TRACE(std::string(c.scene) + " with " + std::to_string(c.coins));
        // Both keys are set anew for each case, because the victory before has added its reward to
        // the total.
        engine.prefs().SetInt(SavedKeys::kCash, 100);
        engine.prefs().SetInt(SavedKeys::kCountUnlockedLevels, c.unlocked);
        AddLevel(c.scene);
        Load(c.scene);
        pirate().SetCash(c.coins);
        engine.random().Queue(0);
        EnterFinish();

        // The pirate's own coins are replaced by the reward, so he carries the amount the win menu
        // shows, not what he collected.
        EXPECT_EQ(pirate().cash(), c.reward);
        EXPECT_EQ(Saved(SavedKeys::kCash), 100 + c.reward);
        EXPECT_EQ(Saved(SavedKeys::kCountUnlockedLevels), c.unlocked);
        EXPECT_TRUE(WinMenuShows(std::to_string(c.reward)));
        EXPECT_TRUE(reports.empty());
    }
}

// Reading clamps a value into range without writing it back; only the victory writes. The sums
// must stop at the limit instead of wrapping: 2147483600 plus 50 would be 2147483650, three past
// the largest 32-bit integer. A total of -50 reads as 0, so two coins make 2.
TEST_F(LevelFlowTest, SavedProgressOutOfPlaysRangeIsReadClampedAndTheCoinTotalStopsAtTheLimit) {
    struct Case {
        const char* key;
        const char* stored;  // as SQL writes it: another program may have put any value there
        int coins;           // carried into the finish of map0
        int cashRead;        // what the level reads of the coin total
        int cashSaved;       // after the victory
        int unlockedSaved;
    };
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    for (const Case& c : {
             Case{SavedKeys::kCash, "2147483647", 2, kMax, kMax, 1},
             Case{SavedKeys::kCash, "1000000000000000", 2, kMax, kMax, 1},
             Case{SavedKeys::kCash, "1e300", 2, kMax, kMax, 1},
             Case{SavedKeys::kCash, "'99999999999999999999999 doubloons'", 2, kMax, kMax, 1},
             Case{SavedKeys::kCash, "-50", 2, 0, 2, 1},
             Case{SavedKeys::kCash, "2147483600", 50, 2147483600, kMax, 1},
             // Below every level: map0 is still to be won, and pays in full.
             Case{SavedKeys::kCountUnlockedLevels, "-7", 25, 0, 25, 1},
             // Past the last level: map0 is a replay, and pays the square root.
             Case{SavedKeys::kCountUnlockedLevels, "1000", 25, 0, 5, 1000},
         }) {
        SCOPED_TRACE(std::string(c.key) + " stored as " + c.stored);
        engine.SetPreferences(std::make_unique<engine::PreferencesStore>(":memory:"));
        engine::Database& database = engine.prefs().database();
        // Written as raw SQL because SetInt could store only integers. The quotes inside one
        // stored value make it text, and 1e300 goes in as a real.
        database.Exec("INSERT INTO prefs(key, value) VALUES('" + std::string(c.key) + "', " + c.stored + ")");
        // The type is part of the result, so a number rewritten as text, or the reverse, shows up
        // even if its digits look the same.
        auto storedForm = [&] {
            auto query = database.Prepare("SELECT typeof(value) || ' ' || value FROM prefs WHERE key = ?1");
            return query.Bind(1, c.key).Step() ? query.ColumnText(0) : std::string();
        };
        const std::string before = storedForm();
        AddLevel("map0");
        Load("map0");
        EXPECT_EQ(level().cash(), c.cashRead);
        // Checked before the finish, because the victory is allowed to replace the stored value.
        EXPECT_EQ(storedForm(), before) << "reading a value rewrote it";

        pirate().SetCash(c.coins);
        engine.random().Queue(0);
        EnterFinish();
        EXPECT_EQ(Saved(SavedKeys::kCash), c.cashSaved);
        EXPECT_EQ(level().cash(), c.cashSaved);
        // An unlocked count of 1000 survives the replay as it is, while -7 counts as nothing
        // unlocked and becomes 1.
        EXPECT_EQ(Saved(SavedKeys::kCountUnlockedLevels), c.unlockedSaved);
    }
}

// Counts what the finish zone is told, so a test knows a contact it ignores did happen.
class TriggerCounter : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "TriggerCounter";
    // Counts each entering collider without looking at whose it is, so both the pirate's trigger
    // and the crate are included.
    void OnTriggerEnter(engine::Collider&) override { ++entered; }
    int entered = 0;
};

// The level is not a platformer, so there is no gravity to pull the pirate or the crate away from
// where they are put.
TEST_F(LevelFlowTest, OnlyThePiratesSolidBodyWins) {
    AddLevel("map0", {.platformer = false});
    Load("map0");
    auto& told = Object("Finish").AddComponent<TriggerCounter>();

    // His trigger reaches three units ahead of him: only it is inside the zone.
    pirate().transform().SetPosition({7.0f, 0.0f});
    driver.RunFrames(2);
    // Something solid that is not the pirate.
    Object("Crate").transform().SetPosition({10.0f, 0.0f});
    driver.RunFrames(2);
    // One entry from the pirate's trigger and one from the crate. Without this count, the closed
    // menu below could simply mean that nothing touched the zone.
    EXPECT_EQ(told.entered, 2);
    EXPECT_FALSE(Object("WinMenu").activeSelf());
    EXPECT_EQ(Saved(SavedKeys::kCountUnlockedLevels), 0);

    // Queued only now: an ending drawn by either of the earlier contacts would have been a fault
    // of its own.
    engine.random().Queue(0);
    pirate().transform().SetPosition({10.0f, 0.0f});
    driver.RunFrames(2);
    EXPECT_TRUE(Object("WinMenu").activeSelf());
    EXPECT_EQ(Saved(SavedKeys::kCountUnlockedLevels), 1);
}

// The victory counts once per loaded level. Coming back in the same visit changes neither coins
// nor unlocked count, while loading map0 again makes a fresh visit that pays as a replay: 25 plus
// the root of 25 is 30.
TEST_F(LevelFlowTest, EnteringTheFinishAgainPaysNothingMoreThisVisit) {
    AddLevel("map0", {.platformer = false});
    Load("map0");
    pirate().SetCash(25);
    engine.random().Queue(0);
    EnterFinish();
    ASSERT_EQ(Saved(SavedKeys::kCash), 25);

    LeaveFinish();
    // Hidden by hand so that a second victory would be seen opening it again.
    Object("WinMenu").SetActive(false);
    EnterFinish();
    EXPECT_EQ(engine.random().QueuedCount(), 0u) << "no second advertisement draw";
    EXPECT_EQ(Saved(SavedKeys::kCountUnlockedLevels), 1);
    EXPECT_EQ(Saved(SavedKeys::kCash), 25);
    EXPECT_FALSE(Object("WinMenu").activeSelf());

    // A new visit of the same level is a replay: the square root of the coins it carries.
    Load("map0");
    pirate().SetCash(25);
    engine.random().Queue(0);
    EnterFinish();
    EXPECT_EQ(Saved(SavedKeys::kCash), 30);
    EXPECT_TRUE(WinMenuShows("5"));
}

// The controller starts with 99, which no case expects, so a number left unset would show. All
// digits count, not just the last, and a name without any gives 0.
TEST_F(LevelFlowTest, AVictoryTakesTheLevelNumberFromTheSceneName) {
    struct Case {
        const char* scene;
        int number;
    };
    for (const Case& c : {Case{"map12", 12}, Case{"map6", 6}, Case{"map0", 0}, Case{"abc", 0}}) {
        SCOPED_TRACE(c.scene);
        AddLevel(c.scene, {.platformer = false, .currentLevel = 99});
        Load(c.scene);
        engine.random().Queue(0);
        level().Victory();
        EXPECT_EQ(level().currentLevel, c.number);
    }
}

// The lose menu must open without the win menu, and the queued 0 keeps the advertisement out of
// it.
TEST_F(LevelFlowTest, LosingANormalLevelOpensOnlyTheLoseMenu) {
    AddLevel("map3");
    Load("map3");
    engine.random().Queue(0);
    level().Lose();
    EXPECT_TRUE(Object("LoseMenu").activeSelf());
    EXPECT_FALSE(Object("WinMenu").activeSelf());
}

TEST_F(LevelFlowTest, AdvertisementGates) {
    struct Case {
        const char* what;
        // A pointer to the ending method lets one loop run victory and loss through the same
        // steps.
        void (LevelController::*end)();
        int draw;
        int requested;
    };
    // A victory shows one when the draw in [0, 2) is 1, a loss when it is at least 1.
    for (const Case& c : {Case{"victory", &LevelController::Victory, 1, 1},
                          Case{"victory", &LevelController::Victory, 0, 0},
                          Case{"loss", &LevelController::Lose, 1, 1}, Case{"loss", &LevelController::Lose, 0, 0}}) {
        SCOPED_TRACE(std::string(c.what) + " drawing " + std::to_string(c.draw));
        AddLevel("map3");
        Load("map3");
        adsRequested = 0;
        engine.random().Queue(c.draw);
        (level().*c.end)();
        EXPECT_EQ(adsRequested, c.requested);
        // An empty queue proves the ending did draw, so a case with no request is a draw that said
        // no and not a draw that never happened.
        EXPECT_EQ(engine.random().QueuedCount(), 0u);
    }
    // Both draws are in [0, 2): a 2 is refused as a draw that cannot come.
    for (void (LevelController::*end)() : {&LevelController::Victory, &LevelController::Lose}) {
        AddLevel("map3");
        Load("map3");
        engine.random().Queue(2);
        EXPECT_THROW((level().*end)(), std::logic_error);
        // The range [2, 3) holds only 2, so this draw accepts the leftover and empties the queue
        // before the next ending is tried.
        engine.random().Range(2, 3);  // the refused result stays queued
    }
}

// The queued 1 would request an advertisement from either ending. It is still in the queue after
// both, so the check for the object comes before the draw, and the menus open regardless.
TEST_F(LevelFlowTest, WithoutAnAdvertisementObjectNothingIsDrawn) {
    AddLevel("map3", {.ads = false});
    Load("map3");
    engine.random().Queue(1);
    level().Victory();
    level().Lose();
    EXPECT_EQ(engine.random().QueuedCount(), 1u);
    EXPECT_TRUE(Object("WinMenu").activeSelf());
    EXPECT_TRUE(Object("LoseMenu").activeSelf());
    EXPECT_EQ(adsRequested, 0);
}

// The flash swaps both shader and colour as soon as the routine starts, before any frame runs.
// Half a second with game time stopped must not end it; 0.12 seconds of running time, just over
// the tenth, must bring the default shader back.
TEST_F(LevelFlowTest, TheWhiteFlashLastsATenthOfASecondOfGameTime) {
    AddLevel("map1");
    Load("map1");
    auto& renderer = engine.CreateObject("Skeleton").AddComponent<engine::SpriteRenderer>();
    renderer.color = engine::Color::FromHex(0xff0000ff);
    level().StartRoutine(ResourceHolder::FillSpriteWhite(renderer));
    EXPECT_EQ(renderer.material.shader->look(), engine::Shader::Look::Flat);
    EXPECT_EQ(renderer.color, engine::Color::White());

    engine.time().SetTimeScale(0.0f);
    driver.RunSeconds(0.5);
    EXPECT_EQ(renderer.material.shader->look(), engine::Shader::Look::Flat);
    engine.time().SetTimeScale(1.0f);
    driver.RunSeconds(0.12);
    EXPECT_EQ(renderer.material.shader, &engine::Shader::Default());
}

}  // namespace
}  // namespace game::testing
