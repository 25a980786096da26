#pragma once

namespace engine {
class Engine;
}

namespace demo {

// "demo": the front end at work before the game's content exists — sprites at two drawing
// orders, a flashing silhouette, particles, texts in three languages, hold and click buttons
// and a joystick.
void RegisterDemoScene(engine::Engine& engine);

}  // namespace demo
