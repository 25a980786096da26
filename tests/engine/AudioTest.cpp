/*
 * Steps an engine by exact 1/60 s frames and checks when an AudioSource counts as playing and
 * which calls it sends to the audio device. Several tests set no device at all, since isPlaying
 * goes by the clock and the clip's length. The others plug in a recording device that turns each
 * call into a line of text, then compare the whole list, so a missing, extra or reordered call
 * fails. Taking the list empties it, which lets a test check one phase at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Engine.h"
#include "engine/system/AudioClip.h"
#include "engine/system/AudioDevice.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Engine;
using engine::SceneObject;

namespace {

constexpr double kFrame = 1.0 / 60.0;  // the headless clock: real time grows by this each frame

std::shared_ptr<const AudioClip> MakeClip(const std::string& name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    // The clip's length is its sample count over the sample rate. Rounding keeps a product that
    // falls just under a whole number from losing a sample, which would shift the frame on which
    // the clip ends.
    clip->samples.resize(static_cast<size_t>(std::lround(seconds * AudioClip::kSampleRate)));
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.0627f);  // about 440 Hz
    return clip;
}

// Writes down every call, so a test can check what reached the speakers and in which order.
class RecordingDevice final : public engine::AudioDevice {
public:
    std::vector<std::string> calls;
    bool refuse = false;  // like a device with every channel busy

    // Voices count up from 1 and are not reused, so a later "Stop 1" says exactly which Play it
    // belongs to. A refusal returns -1 and uses up no number: the next accepted Play gets the
    // number the refused one would have had.
    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override {
        if (refuse) {
            calls.push_back("Play " + clip->name + " refused");
            return -1;
        }
        int voice = nextVoice_++;
        calls.push_back("Play " + clip->name + " " + Volume(volume) + (loop ? " loop" : " once") + " -> " +
                        std::to_string(voice));
        return voice;
    }
    // Written down whatever the voice's state, so a stop sent for a voice that has already ended
    // shows up in the list.
    void Stop(int voice) override { calls.push_back("Stop " + std::to_string(voice)); }
    void SetVolume(int voice, float volume) override {
        calls.push_back("Volume " + std::to_string(voice) + " " + Volume(volume));
    }
    void SetPaused(bool paused) override { calls.push_back(paused ? "Pause" : "Resume"); }

    std::vector<std::string> Take() { return std::exchange(calls, {}); }

private:
    // Two decimals make the expected text exact: 0.8f, which a float cannot hold precisely, still
    // reads "0.80".
    static std::string Volume(float volume) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(volume));
        return text;
    }
    int nextVoice_ = 1;
};

class AudioTest : public ::testing::Test {
protected:
    // Nothing plays until the test calls Play. The volume keeps its default, which the recorded
    // calls show as 1.00.
    AudioSource& MakeSource(const std::string& name, std::shared_ptr<const AudioClip> clip, bool loop = false) {
        auto& source = engine.CreateObject(name).AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.loop = loop;
        return source;
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }

    RecordingDevice device;  // declared first: it outlives the sources stopped at teardown
    Engine engine;
    // Half a second is 30 frames of the test clock and one second is 60. The counts of 29 and then
    // 1 below stand on either side of that end.
    std::shared_ptr<const AudioClip> halfSecond = MakeClip("splash", 0.5);
    std::shared_ptr<const AudioClip> oneSecond = MakeClip("cannon", 1.0);
};

TEST_F(AudioTest, PlayingFollowsTheClipLengthOnTheRealClock) {
    AudioSource& shortOne = MakeSource("short", halfSecond);
    AudioSource& longOne = MakeSource("long", oneSecond);
    AudioSource& looped = MakeSource("looped", halfSecond, true);

    struct Expect {
        int frame;
        bool shortPlaying, longPlaying, loopedPlaying;
    };
    // short: frames 0..30; long: from 12, restarted at 42, so it ends at 102, not 72;
    // looped: from 0 until stopped at 90.
    const std::vector<Expect> expected{
        {0, true, false, true},    {29, true, true, true},   {30, false, true, true},
        {72, false, true, true},   {89, false, true, true},  {90, false, true, false},
        {101, false, true, false}, {102, false, false, false},
    };
    // Index of the next row to check. Rows must be in rising order of frame, as one out of order
    // would never match and would block those after it; the count after the loop catches that.
    size_t next = 0;
    for (int frame = 0; frame <= 102; ++frame) {
        if (frame == 0) shortOne.Play();
        if (frame == 0) looped.Play();
        if (frame == 12 || frame == 42) longOne.Play();
        if (frame == 90) looped.Stop();
        // Checked after this frame's Play and Stop but before its time passes, so row 30 sees
        // exactly 30 frames since a Play at frame 0.
        if (next < expected.size() && expected[next].frame == frame) {
            const Expect& e = expected[next++];
            EXPECT_EQ(e.shortPlaying, shortOne.isPlaying()) << "frame " << frame;
            EXPECT_EQ(e.longPlaying, longOne.isPlaying()) << "frame " << frame;
            EXPECT_EQ(e.loopedPlaying, looped.isPlaying()) << "frame " << frame;
        }
        engine.Frame(kFrame);
    }
    EXPECT_EQ(expected.size(), next);
}

TEST_F(AudioTest, TimeScaleNeitherHoldsNorStretchesASound) {
    // If sounds followed scaled time, the half second would never end at 0, would take 120 frames
    // at 0.25 and just 10 at 3. It takes 30 at each.
    for (float scale : {0.0f, 0.25f, 3.0f}) {
        engine.time().SetTimeScale(scale);
        AudioSource& source = MakeSource("scaled", halfSecond);
        source.Play();
        RunFrames(29);
        EXPECT_TRUE(source.isPlaying()) << "scale " << scale;
        RunFrames(1);
        EXPECT_FALSE(source.isPlaying()) << "scale " << scale;
    }
}

TEST_F(AudioTest, ClipAndLoopChangesWaitForTheNextPlay) {
    engine.SetAudioDevice(&device);
    AudioSource& source = MakeSource("deck", halfSecond);
    source.Play();
    RunFrames(10);
    // Changed in the middle of playback: the running sound keeps the clip and the loop setting it
    // was started with, and the device hears nothing of the change.
    source.SetClip(MakeClip("shanty", 2.0));
    source.loop = true;
    EXPECT_EQ((std::vector<std::string>{"Play splash 1.00 once -> 1"}), device.Take());
    // With the 10 frames before, this makes the 30 of the half-second clip; the two-second one
    // would still be playing.
    RunFrames(20);
    EXPECT_FALSE(source.isPlaying());  // the half-second clip ran out, as it was played

    source.Play();
    // Ten seconds is five times the clip's length, so only the loop keeps it playing. The device
    // still gets a single Play, because the repeating is left to it.
    RunFrames(600);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ((std::vector<std::string>{"Play shanty 1.00 loop -> 2"}), device.Take());
}

TEST_F(AudioTest, PlayOnCreateStartsWhenTheSourceIsCreated) {
    // The fields are set after AddComponent has returned, so "gull" can only start if its creation
    // waits until the scene has been filled in. The same goes for "off" and "asleep", which must
    // be switched off before that moment to stay quiet.
    engine.RegisterScene("harbour", [this](engine::SceneTree& e) {
        auto add = [&](const std::string& name, bool playOnCreate) -> AudioSource& {
            auto& source = e.CreateObject(name).AddComponent<AudioSource>();
            source.clip = halfSecond;
            source.playOnCreate = playOnCreate;
            return source;
        };
        add("gull", true);
        add("bell", false);
        add("off", true).SetEnabled(false);
        add("asleep", true).object().SetActive(false);
    });
    engine.LoadSceneNow("harbour");
    // Searches by visiting every object, the inactive "asleep" included. The name must be one the
    // scene adds.
    auto source = [&](const char* name) {
        SceneObject* found = nullptr;
        engine.VisitObjects([&](SceneObject& object) {
            if (object.name() == name) found = &object;
        });
        return found->GetComponent<AudioSource>();
    };
    EXPECT_TRUE(source("gull")->isPlaying());
    EXPECT_FALSE(source("bell")->isPlaying());
    EXPECT_FALSE(source("off")->isPlaying());
    EXPECT_FALSE(source("asleep")->isPlaying());

    // An inactive object is created when it first becomes active; its sound starts then.
    RunFrames(10);
    source("asleep")->object().SetActive(true);
    EXPECT_TRUE(source("asleep")->isPlaying());
    // 29 frames and then one more, counted from the activation: the ten that ran while the object
    // was inactive do not shorten the sound.
    RunFrames(29);
    EXPECT_TRUE(source("asleep")->isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source("asleep")->isPlaying());
}

TEST_F(AudioTest, DeviceSeesPlayRestartVolumeAndTheStopOnDestroy) {
    engine.SetAudioDevice(&device);
    AudioSource& source = MakeSource("cannon", oneSecond);
    source.volume = 0.8f;
    source.Play();
    // SetVolume reaches the voice at once and also stays on the source, so the restart below plays
    // at 0.50, not 0.80.
    source.SetVolume(0.5f);
    RunFrames(6);
    source.Play();  // restart: the old voice goes first
    source.volume = 0.25f;  // a write to the field reaches the device by the end of the frame
    // Two frames, yet one "Volume 2 0.25" is expected: an unchanged volume is not sent again.
    RunFrames(2);
    engine.Destroy(source.object());
    // Runs the frame in which the destroyed object goes. Its voice is far from its end, so a stop
    // is due.
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"Play cannon 0.80 once -> 1", "Volume 1 0.50", "Stop 1",
                                        "Play cannon 0.50 once -> 2", "Volume 2 0.25", "Stop 2"}),
              device.Take());
}

TEST_F(AudioTest, TheDevicePausesInTheBackgroundAndResumesOnReturnOnceEach) {
    engine.SetAudioDevice(&device);
    std::vector<bool> told;
    engine.SetBackgroundWatcher([&told](bool background) { told.push_back(background); });
    AudioSource& music = MakeSource("music", oneSecond, true);
    music.Play();
    RunFrames(1);
    // Drops the Play line, so the next check compares just what going into the background causes.
    device.Take();
    engine.SetInBackground(true);
    // Saying the same thing twice must neither pause the device again nor tell the watcher again.
    engine.SetInBackground(true);
    RunFrames(2);
    EXPECT_EQ(std::vector<std::string>{"Pause"}, device.Take());  // held, not stopped
    engine.SetInBackground(false);
    engine.SetInBackground(false);
    EXPECT_EQ(std::vector<std::string>{"Resume"}, device.Take());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ((std::vector<bool>{true, false}), told);
}

TEST_F(AudioTest, DisabledSourcesAndInactiveObjectsStayQuiet) {
    engine.SetAudioDevice(&device);
    AudioSource& source = MakeSource("lantern", oneSecond, true);
    source.Play();
    source.SetEnabled(false);  // stops it
    EXPECT_FALSE(source.isPlaying());
    // Ignored while the source is disabled. Nor does enabling it below bring back the sound that
    // was stopped: the list at the end has no second Play.
    source.Play();

    source.SetEnabled(true);
    source.object().SetActive(false);
    source.Play();
    EXPECT_FALSE(source.isPlaying());

    source.object().SetActive(true);
    source.SetClip(nullptr);
    source.Play();
    source.SetClip(std::make_shared<AudioClip>());  // no samples
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // Play was called five times and reached the device once. Disabled, inactive, without a clip
    // and with an empty clip it sends nothing.
    EXPECT_EQ((std::vector<std::string>{"Play cannon 1.00 loop -> 1", "Stop 1"}), device.Take());
}

TEST_F(AudioTest, VoicesThatEndedOrNeverStartedAreLeftAlone) {
    engine.SetAudioDevice(&device);
    AudioSource& ranOut = MakeSource("ranOut", halfSecond);
    ranOut.Play();
    RunFrames(30);
    // The voice ended by the clock at 30 frames, so neither this volume nor the Stop may reach the
    // device, which could have given the channel to another sound.
    ranOut.SetVolume(0.1f);
    ranOut.Stop();

    device.refuse = true;
    AudioSource& refused = MakeSource("refused", halfSecond);
    refused.Play();
    EXPECT_TRUE(refused.isPlaying());  // the clock decides, not the device
    // The refused Play left no voice to address, so both calls change the source alone.
    refused.SetVolume(0.3f);
    refused.Stop();
    device.refuse = false;

    // A voice of a device no longer in use is not sent to the new one.
    AudioSource& switched = MakeSource("switched", oneSecond);
    switched.Play();
    RecordingDevice other;
    engine.SetAudioDevice(&other);
    // The voice came from the first device, and its number could mean another sound on this one.
    // The list at the end shows that the first device gets no "Stop 2" either.
    switched.Stop();
    EXPECT_TRUE(other.calls.empty());
    // Put back before the local device goes out of scope, since the engine outlives it.
    engine.SetAudioDevice(&device);

    engine.Destroy(ranOut.object());
    engine.Destroy(refused.object());
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"Play splash 1.00 once -> 1", "Play splash refused",
                                        "Play cannon 1.00 once -> 2"}),
              device.Take());
}

// A menu button that leads to another scene clicks and asks for the load in one frame; the click
// must not end with the scene it was played in. A loop, and a sound stopped by hand, still end.
TEST_F(AudioTest, AOneShotPlaysOutWhenItsSceneGivesWayAndALoopEndsWithIt) {
    engine.SetAudioDevice(&device);
    engine.RegisterScene("harbour", [this](engine::SceneTree& e) {
        auto& click = e.CreateObject("click").AddComponent<AudioSource>();
        click.SetClip(halfSecond);
        auto& shanty = e.CreateObject("shanty").AddComponent<AudioSource>();
        shanty.SetClip(oneSecond);
        shanty.loop = true;
    });
    engine.RegisterScene("tavern", [](engine::SceneTree&) {});
    engine.LoadSceneNow("harbour");
    // Played first, so the loop is voice 1 and the click voice 2; the lone "Stop 1" below then
    // belongs to the loop.
    engine.FindObject("shanty")->GetComponent<AudioSource>()->Play();
    engine.FindObject("click")->GetComponent<AudioSource>()->Play();
    // Only asks for the scene: the change happens during the frame run below, unlike LoadSceneNow,
    // which takes effect before it returns.
    engine.LoadScene("tavern");
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"Play cannon 1.00 loop -> 1", "Play splash 1.00 once -> 2", "Stop 1"}),
              device.Take());
}

}  // namespace
