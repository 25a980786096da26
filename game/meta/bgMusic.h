#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// The background music's object, tagged "music", whose audio source starts the tune as the
// object is made. With the music on, the first such object lives on across scene loads and
// every later one removes itself, so the tune never restarts; with the music off, the object
// falls silent and ends with its scene.
class bgMusic : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "bgMusic";
    static constexpr const char* kTag = "music";
    static void Describe(engine::TypeBuilder<bgMusic>& type);

    void OnCreate() override;
};

}  // namespace game
