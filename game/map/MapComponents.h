#pragma once

namespace game {

// The world map's and the ports' component types, for scene files.
void RegisterMapComponents();

}  // namespace game
