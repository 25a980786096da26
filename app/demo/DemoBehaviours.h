#pragma once

#include "app/script/GameProbe.h"

namespace demo {

// The behaviours of the "demo" scene (content/scenes/demo.json), which shows the front end at
// work: sprites at two drawing orders, a flashing silhouette, particles, texts in three
// languages, hold and click buttons and a joystick.
void RegisterDemoComponents();

// Scripts see the demo's pirate as the pirate.
app::GameProbe DemoProbe();

}  // namespace demo
