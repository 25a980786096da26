#pragma once

#include <nlohmann/json.hpp>

#include <functional>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// What scripted play may know of the game beyond the engine. The game fills it in; each
// part may stay empty while the game has no such thing.
struct GameProbe {
    // The player's pirate, or null when the scene has none.
    std::function<engine::SceneObject*(engine::Engine&)> pirate;
    // Adds the pirate's state, health and coins to a state record.
    std::function<void(engine::Engine&, engine::SceneObject& pirate, nlohmann::json& record)> describePirate;
    // Watches to the end (true) or closes the advertisement on screen; false when none shows.
    std::function<bool(engine::Engine&, bool watch)> finishAd;
};

}  // namespace app
