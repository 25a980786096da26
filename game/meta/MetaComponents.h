#pragma once

namespace game {

// The menus' component types, for scene files.
void RegisterMetaComponents();

}  // namespace game
