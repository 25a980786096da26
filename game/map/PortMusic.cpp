/*
 * Picks the tune for the active scene from its name and hands it to the music objects found by
 * tag. A port without a score falls back to the home tune, and with neither the music is left
 * alone.
 */
#include "game/map/PortMusic.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/data/FieldTraits.h"
#include "engine/runtime/Engine.h"
#include "game/map/Map.h"
#include "game/map/WholeNumber.h"
#include "game/meta/bgMusic.h"

namespace game {

namespace {

// The rest of the name must be a number in full: "port" and "ports" both give nothing. A negative
// number does get through, so PortOfScene checks the sign.
std::optional<int> NumberAfter(std::string_view scene, std::string_view prefix) {
    if (!scene.starts_with(prefix)) return std::nullopt;
    return WholeNumber(scene.substr(prefix.size()));
}

}  // namespace

void PortMusic::Describe(engine::TypeBuilder<PortMusic>& type) {
    type.Field("scores", &PortMusic::scores).Field("home", &PortMusic::home);
}

std::optional<int> PortMusic::PortOfScene(std::string_view scene) {
    if (auto port = NumberAfter(scene, "port"); port && *port >= 0 && *port < Map::kPorts) return port;
    // Integer division groups the levels by eight: "map7" gives port 0 and "map8" port 1. The cap
    // keeps higher levels in the last port, so "map40" gives 3 rather than 5.
    if (auto level = NumberAfter(scene, "map"); level && *level >= 0)
        return std::min(*level / Map::kLevelsPerPort, Map::kPorts - 1);
    return std::nullopt;
}

void PortMusic::OnStart() {
    const std::optional<int> port = PortOfScene(tree().activeSceneName());
    const bool hasScore = port && *port < static_cast<int>(scores.size()) && scores[*port];
    const std::shared_ptr<const engine::AudioClip>& tune = hasScore ? scores[*port] : home;
    if (!tune) return;
    for (engine::SceneObject* music : tree().FindWithTag(bgMusic::kTag)) {
        auto* source = music->GetComponent<engine::AudioSource>();
        // Skipping a source that already has this clip is what lets the tune run on across scenes.
        if (!source || source->clip == tune) continue;
        // Read before the clip changes, so that it tells whether the old tune was playing; a
        // silent source gets the new clip but is not started.
        const bool playing = source->isPlaying();
        source->SetClip(tune);
        if (playing) source->Play();
    }
}

}  // namespace game
