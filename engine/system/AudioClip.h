#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Sound in memory: mono samples in [-1, 1].
struct AudioClip {
    static constexpr const char* kAssetKind = "clip";
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;

    double length() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace engine
