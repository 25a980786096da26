#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/system/AudioClip.h"

namespace game {

// Which tune the kept background music plays in this scene: a port's own in the port and in
// each level its gates lead to (the arenas belong to the arena harbour), the home tune in the
// other scenes that carry this. A new tune starts from its beginning; the same one plays on
// without a break, and music the player switched off stays off.
class PortMusic : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PortMusic";
    static void Describe(engine::TypeBuilder<PortMusic>& type);

    std::vector<std::shared_ptr<const engine::AudioClip>> scores;  // by port
    std::shared_ptr<const engine::AudioClip> home;

    // The port a scene belongs to, by its name: "port2" is port 2, "map12" lies in port 1.
    static std::optional<int> PortOfScene(std::string_view scene);

    void OnStart() override;
};

}  // namespace game
