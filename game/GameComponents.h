#pragma once

namespace game {

// Makes every game component type nameable in scene and template files.
void RegisterGameComponents();

}  // namespace game
