#pragma once

namespace game {

// Makes the level world's component types nameable in scene and template files.
void RegisterWorldComponents();

}  // namespace game
