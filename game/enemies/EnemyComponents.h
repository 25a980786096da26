#pragma once

namespace game {

// The enemies' and hazards' component types, so scene and template files can name them.
void RegisterEnemyComponents();

}  // namespace game
