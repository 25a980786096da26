#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

struct GameProbe;

// The "state" record: scene, time scale, the pirate when there is one, every active UI text
// and image fill by object name, the active objects under each canvas, the clip each playing
// audio source plays by object name (what a silent headless run would have sounded like), the
// device's facts (language, day of the month, network, screen size), every preference.
nlohmann::json DescribeState(engine::Engine& engine, const GameProbe& probe);

// The "inspect" record: name, active flag, world position and every registered field of
// every component.
nlohmann::json DescribeObject(const engine::SceneObject& object);

}  // namespace app
