#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// Calls a named operation on the behaviours of the animated object when playback reaches
// the frame: the pirate's jump clip calls Jump() on its take-off frame.
struct AnimationEvent {
    int frame = 0;
    std::string operation;
};

// A flip-book of sprites. Shared and immutable once loaded.
struct AnimationClip {
    static constexpr const char* kAssetKind = "animation";

    std::string name;
    std::vector<std::shared_ptr<const Sprite>> frames;
    float frameRate = 10.0f;  // frames per second
    bool loop = true;
    std::vector<AnimationEvent> events;  // events naming a frame the clip lacks never fire

    // Seconds for one pass; 0 for a clip that cannot play (no frames, no rate).
    float length() const {
        if (frames.empty() || !(frameRate > 0.0f)) return 0.0f;
        return static_cast<float>(frames.size()) / frameRate;
    }
};

}  // namespace engine
