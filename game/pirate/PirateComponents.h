#pragma once

namespace game {

// The pirate's component types, so scene and template files can name them.
void RegisterPirateComponents();

}  // namespace game
