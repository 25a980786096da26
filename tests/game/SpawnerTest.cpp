#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "LevelScene.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/UiText.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/Spawner.h"
#include "game/enemies/WaveStrength.h"
#include "game/pirate/PirateStats.h"
#include "game/shared/SavedKeys.h"
#include "game/world/Rum.h"

namespace game::testing {
namespace {

constexpr engine::Vec2 kArenaAt{20.0f, 3.0f};  // far from the pirate: no fight unless a test starts one
constexpr engine::Vec2 kRumPointAt{-10.0f, 2.0f};
constexpr engine::Vec2 kBottleOffset{0.0f, 0.5f};
constexpr double kFrame = engine::HeadlessDriver::kFrameSeconds;

nlohmann::json SkeletonTemplate(const std::string& name, float damage, float maxLives, bool active) {
    return {{"object",
             {{"name", name},
              {"active", active},
              {"components",
               {{{"type", "Skeleton"}, {"damage", damage}, {"maxLives", maxLives}},
                {{"type", "SkeletonAudio"}},
                {{"type", "AudioSource"}},
                {{"type", "SpriteRenderer"}},
                {{"type", "Animator"}}}}}}};
}

// A level that holds a spawner, with the waves label beside the HUD. "Dormant" skeletons are
// inactive copies that never start: they draw nothing at random, so a test can queue every
// draw the spawner makes, in order.
class ArenaTest : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        RegisterEnemyComponents();
        Write("templates/Easy.json", SkeletonTemplate("Easy", 6, 10, true));
        Write("templates/Hard.json", SkeletonTemplate("Hard", 9, 30, true));
        Write("templates/Dormant.json", SkeletonTemplate("Dormant", 6, 10, false));
        Write("templates/Bottle.json",
              {{"object",
                {{"name", "Bottle"},
                 {"position", {kBottleOffset.x, kBottleOffset.y}},
                 {"components",
                  {{{"type", "Rum"}}, {{"type", "CircleCollider"}, {"radius", 0.3}, {"isTrigger", true}}}}}}});
    }

    void LoadArena(const std::vector<std::string>& skeletonTemplates) {
        nlohmann::json list = nlohmann::json::array();
        for (const std::string& name : skeletonTemplates) list.push_back({{"template", name}});
        nlohmann::json objects = LevelObjects({.ads = false});  // an interstitial would hold the scene
        objects.push_back({{"name", "Waves"}, {"components", {{{"type", "UiText"}}}}});
        objects.push_back({{"name", "RumPoint"}, {"position", {kRumPointAt.x, kRumPointAt.y}}});
        const nlohmann::json spawner = {{"type", "Spawner"},
                                         {"cash", {{"object", "Waves"}, {"component", "UiText"}}},
                                         {"skeletons", list},
                                         {"rumPoint", {{"object", "RumPoint"}}},
                                         {"rum", {{"template", "Bottle"}}}};
        objects.push_back({{"name", "Arena"}, {"position", {kArenaAt.x, kArenaAt.y}}, {"components", {spawner}}});
        Write("scenes/arena.json", {{"objects", objects}});
        engine.time().SetTimeScale(1.0f);  // a death before froze the level
        Load("arena");
    }

    std::vector<Skeleton*> Skeletons() { return engine.FindAll<Skeleton>(true); }
    Skeleton& Only() {
        std::vector<Skeleton*> all = Skeletons();
        if (all.size() != 1) throw std::runtime_error(std::to_string(all.size()) + " skeletons, not one");
        return *all.front();
    }
    // Runs frame by frame until the spawner has placed a skeleton; returns the seconds that took.
    double AwaitSkeleton() {
        double waited = 0.0;
        for (; Skeletons().empty(); waited += kFrame) {
            if (waited > 20.0) throw std::runtime_error("no skeleton came");
            driver.RunFrames(1);
        }
        return waited;
    }
    // The current dormant skeleton goes at once, as if killed and removed; its replacement
    // comes a second later.
    void Replace() {
        engine.Destroy(Only().object());
        driver.RunFrames(1);
        AwaitSkeleton();
    }
    void QueueReplacement(int pick, float damageDraw, float livesDraw) {
        engine.random().Queue(pick);
        engine.random().Queue(damageDraw);
        engine.random().Queue(livesDraw);
    }
    void QueueDrop(int heal, float nextWait) {
        engine.random().Queue(heal);
        engine.random().Queue(nextWait);
    }

    std::vector<Rum*> Bottles() { return Object("RumPoint").GetComponentsInChildren<Rum>(); }
};

TEST_F(ArenaTest, DeathPaysACoinAWaveAndEndsInTheWinMenuWithTheSavedTotal) {
    struct Case {
        const char* what;
        int kills;
        double afterLastKill;  // seconds of fighting on before the pirate dies
        bool replacementInPlay;
    };
    for (const Case& c : {Case{"to the opening skeleton", 0, 1.0, true}, Case{"to the first replacement", 1, 6.0, true},
                          Case{"while the replacement is prepared", 1, 3.5, false},
                          Case{"to the second replacement", 2, 6.0, true}}) {
        SCOPED_TRACE(c.what);
        engine.prefs().SetInt(SavedKeys::kCash, 7);
        LoadArena({"Easy", "Hard"});
        for (int kill = 0; kill < c.kills; ++kill) {
            if (kill > 0) driver.RunSeconds(6.0);
            Only().SetLives(0.0f);
        }
        driver.RunSeconds(c.afterLastKill);
        pirate().stats->SetHealth(0.0f);
        // 1.2 s of real time; scaled time stops with the level then.
        driver.RunSeconds(1.25);

        const std::string waves = std::to_string(c.kills);
        EXPECT_EQ(Component<engine::UiText>("Waves").text, waves);
        EXPECT_EQ(engine.prefs().GetInt(SavedKeys::kCash), 7 + c.kills);
        // The pay-out comes first, so the menu ends on the total it went into.
        EXPECT_TRUE(WinMenuShows(std::to_string(7 + c.kills)));
        EXPECT_FALSE(Object("LoseMenu").activeSelf());
        std::vector<Skeleton*> all = Skeletons();
        EXPECT_EQ(!all.empty() && !all.back()->IsDead(), c.replacementInPlay);
    }
}

TEST_F(ArenaTest, TheFirstTemplateOpensAndAStrongerReplacementComesFiveSecondsAfterItsDeath) {
    LoadArena({"Easy", "Hard"});
    Skeleton& opening = Only();
    EXPECT_EQ(opening.object().name(), "Easy");
    EXPECT_EQ(opening.transform().position(), kArenaAt);
    EXPECT_FLOAT_EQ(opening.damage, 6.0f);
    EXPECT_FLOAT_EQ(opening.maxLives, 10.0f);
    EXPECT_FLOAT_EQ(opening.lives(), 10.0f);
    EXPECT_FALSE(opening.doFollowAfterStart);

    opening.SetLives(0.0f);
    driver.RunSeconds(4.5);
    ASSERT_TRUE(Skeletons().empty());  // removed, and the next one not yet made
    // Wave 1 of "Hard": damage 9 + [-1, 6], lives 30 + [-8, 13]; the tops of both.
    QueueReplacement(1, 6.0f, 13.0f);
    const double waited = 4.5 + AwaitSkeleton();
    EXPECT_NEAR(waited, 5.0, 3 * kFrame);
    Skeleton& replacement = Only();
    EXPECT_EQ(replacement.transform().position(), kArenaAt);
    EXPECT_EQ(replacement.object().name(), "Hard");
    EXPECT_TRUE(replacement.doFollowAfterStart);
    EXPECT_FLOAT_EQ(replacement.damage, 15.0f);

    driver.RunFrames(1);  // its own scene start
    EXPECT_EQ(engine.random().QueuedCount(), 0u);
    // Stronger in lives too, and its bar starts full.
    EXPECT_FLOAT_EQ(replacement.maxLives, 43.0f);
    EXPECT_FLOAT_EQ(replacement.lives(), 43.0f);
    EXPECT_FLOAT_EQ(replacement.GetPercentHealth(), 1.0f);
}

TEST(WaveStrengthTest, TheDrawSpansItsRangeForTheWave) {
    struct Case {
        float templateValue;
        int wave;
        float least;
        float most;
    };
    for (const Case& c : {Case{6, 1, 6, 11}, Case{6, 10, 24, 38}, Case{30, 1, 22, 43}}) {
        SCOPED_TRACE(c.wave);
        engine::Random random;
        for (float end : {c.least, c.most}) {
            random.Queue(end - c.templateValue);
            EXPECT_FLOAT_EQ(ForWave(c.templateValue, c.wave, random), end);
        }
        // A queued draw outside the range is refused: the range is exactly that.
        for (float outside : {c.least - 0.01f, c.most + 0.01f}) {
            random.Queue(outside - c.templateValue);
            EXPECT_THROW(ForWave(c.templateValue, c.wave, random), std::logic_error);
            random = engine::Random();
        }
    }
}

TEST_F(ArenaTest, EachReplacementStartsARumChainAndTheChainsShareOneWait) {
    LoadArena({"Dormant"});
    // Every draw, in the order the spawner makes them: a chain's first bottle comes 1 s after
    // its wave and sets the shared wait to 15 s, which the two later chains then wait too.
    QueueReplacement(0, 4.0f, 4.0f);
    QueueDrop(20, 15.0f);
    QueueReplacement(0, 4.0f, 4.0f);
    QueueReplacement(0, 4.0f, 4.0f);
    for (int chain = 0; chain < 3; ++chain) QueueDrop(20, 15.0f);

    Replace();
    Replace();  // the first bottle comes just before this replacement
    ASSERT_EQ(Bottles().size(), 1u);
    Replace();
    engine.Destroy(Bottles().front()->object());  // drunk, so no bottle is held back
    driver.RunSeconds(13.5);
    EXPECT_TRUE(Bottles().empty());
    // Three chains: three bottles within about a second of each other.
    driver.RunSeconds(2.0);
    EXPECT_EQ(Bottles().size(), 3u);
    EXPECT_EQ(engine.random().QueuedCount(), 0u);
}

TEST_F(ArenaTest, NoBottleIsDroppedWhileThreeUndrunkRestAtTheDropPoint) {
    LoadArena({"Dormant"});
    QueueReplacement(0, 4.0f, 4.0f);
    Replace();
    // Drops at 1, 6 and 11 s; those at 16 and 21 are skipped and draw no heal, only the wait.
    for (int heal : {20, 21, 22}) QueueDrop(heal, 5.0f);
    for (int skipped = 0; skipped < 2; ++skipped) engine.random().Queue(5.0f);
    QueueDrop(23, 5.0f);

    driver.RunSeconds(1.5);
    ASSERT_EQ(Bottles().size(), 1u);
    Rum& first = *Bottles().front();
    EXPECT_EQ(first.object().parent(), &Object("RumPoint"));
    EXPECT_EQ(first.transform().position(), kRumPointAt + kBottleOffset);
    EXPECT_EQ(first.heal, 20);

    driver.RunSeconds(24.2);  // 25.7 s: two drops skipped
    EXPECT_EQ(Bottles().size(), 3u);
    // The pirate drinks all three just before the next drop: drunk bottles linger half a
    // second, but no longer count.
    pirate().transform().SetPosition(first.transform().position());
    driver.RunFrames(2);
    pirate().transform().SetPosition({0.0f, 0.0f});
    ASSERT_TRUE(first.IsDrunk());
    driver.RunSeconds(0.4);  // 26.1 s
    EXPECT_EQ(Bottles().size(), 4u);
    driver.RunSeconds(0.2);
    ASSERT_EQ(Bottles().size(), 1u);
    EXPECT_EQ(Bottles().back()->heal, 23);
    EXPECT_EQ(engine.random().QueuedCount(), 0u);
}

}  // namespace
}  // namespace game::testing
