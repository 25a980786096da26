#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/SdlAudioDevice.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Tone(float level) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(AudioClip::kSampleRate / 10, level);
    return clip;
}

// A reload replaces every clip: what the device made of the old ones goes with them, while
// they may still be sounding.
TEST(SdlAudioDevice, LetsGoOfWhatItMadeOfClipsThatAreGone) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice device;
    std::vector<std::shared_ptr<AudioClip>> before;
    for (int i = 0; i < 5; ++i) {
        before.push_back(Tone(0.1f * static_cast<float>(i)));
        EXPECT_GE(device.Play(before.back(), 1.0f, true), 0);
    }
    EXPECT_EQ(device.convertedClips(), 5u);
    before.clear();

    auto after = Tone(0.5f);
    EXPECT_GE(device.Play(after, 1.0f, false), 0);
    EXPECT_GE(device.Play(after, 1.0f, false), 0);
    EXPECT_EQ(device.convertedClips(), 1u);
}

}  // namespace
}  // namespace engine
