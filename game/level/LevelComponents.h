#pragma once

namespace game {

// Makes the level flow's component types nameable in scene and template files.
void RegisterLevelComponents();

}  // namespace game
