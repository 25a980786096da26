/*
 * Checks which clip ends up on which audio source after a sound is asked for, on the pirate with
 * his two sources and on a skeleton with one. Each test loads the scene, calls Play with a
 * SoundType and reads the source back through Playing, which gives an empty string when nothing
 * was started. Random clip picks are made certain by queueing the result before the Play that
 * draws it.
 */
#include <gtest/gtest.h>

#include "PirateScene.h"
#include "game/pirate/SkeletonAudio.h"

namespace game::testing {
namespace {

using CharacterAudioTest = PirateScene;

// Landing takes the first source, and the jump goes to the second because the first is still busy.
// With both busy, the heal replaces the landing clip, so the jump must come through untouched.
TEST_F(CharacterAudioTest, ThePirateUsesTheFreeSourceAndCutsOffTheFirstWhenBothPlay) {
    Load();
    audio().Play(SoundType::Land);
    audio().Play(SoundType::Jump);
    EXPECT_EQ(Playing(firstSource()), "landing");
    EXPECT_EQ(Playing(secondSource()), "jump0");
    audio().Play(SoundType::Heal);
    EXPECT_EQ(Playing(firstSource()), "drinking");
    EXPECT_EQ(Playing(secondSource()), "jump0");
}

// The queued pick is an index into the list actually used: 0 gives miss0, while with the miss list
// emptied 1 gives hit1 from the strike clips.
TEST_F(CharacterAudioTest, AMissSoundsLikeAStrikeWhenThereAreNoMissClips) {
    struct Case {
        bool missClips;
        int pick;
        const char* clip;
    };
    for (const Case& c : {Case{true, 0, "miss0"}, Case{false, 1, "hit1"}}) {
        SCOPED_TRACE(c.clip);
        Load();
        if (!c.missClips) audio().missHitSound.clear();
        engine.random().Queue(c.pick);
        audio().Play(SoundType::MissAttack);
        EXPECT_EQ(Playing(firstSource()), c.clip);
    }
}

// Four sounds the skeleton has no clip for must leave its source silent. The strike then replaces
// the death clip on the same source, and the queued 1 selects slash1.
TEST_F(CharacterAudioTest, ASkeletonHasOnlyStrikesAndDeathAndOneSoundAtATime) {
    Load();
    engine::SceneObject& skeleton = engine.CreateObject("Skeleton");
    auto& source = skeleton.AddComponent<engine::AudioSource>();
    engine.CreateObject("Bones", &skeleton);
    auto& voice = skeleton.AddComponent<SkeletonAudio>();
    voice.death = Clip("crumble");
    voice.hitSound = {Clip("slash0"), Clip("slash1")};
    engine.Frame(1.0 / 60.0);

    for (SoundType none : {SoundType::Jump, SoundType::Land, SoundType::GetCash, SoundType::Heal}) voice.Play(none);
    EXPECT_EQ(Playing(source), "");
    voice.Play(SoundType::Die);
    EXPECT_EQ(Playing(source), "crumble");
    engine.random().Queue(1);
    voice.Play(SoundType::Attack);
    EXPECT_EQ(Playing(source), "slash1");
}

TEST_F(CharacterAudioTest, TheDelayedCoinSoundWaitsOnGameTimeAndTakesTheFirstSourceEvenWhenBusy) {
    Load();
    // Five-second clips outlast the 1.45 seconds the test runs, so both sources are still busy
    // when the coin sound comes due.
    audio().landingSound = Clip("landing", 5.0);
    audio().jumpSound = {Clip("jump0", 5.0)};
    audio().Play(SoundType::Land);
    audio().Play(SoundType::Jump);
    pirate().SetCash(2);
    // A whole second passes with game time stopped, and the landing clip must still be there. A
    // delay counted in real time would already have replaced it.
    engine.time().SetTimeScale(0.0f);
    driver.RunSeconds(1.0);
    EXPECT_EQ(Playing(firstSource()), "landing");

    engine.time().SetTimeScale(1.0f);
    driver.RunSeconds(0.45);
    EXPECT_EQ(Playing(firstSource()), "chest");
    EXPECT_EQ(Playing(secondSource()), "jump0");
}

}  // namespace
}  // namespace game::testing
