#pragma once

#include "app/script/GameProbe.h"

namespace app {

// What scripts see of the game: the level's pirate (or, in the demo scene, the demo's), his
// state, health and the coins he carries, and the advertisement on screen.
GameProbe MakePlayProbe();

}  // namespace app
