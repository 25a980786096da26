#pragma once

#include "engine/math/Rect.h"

struct SDL_Window;

namespace engine {

// The size a window really has, in screen units, as the window system tells it. SDL keeps the
// size it asked for: a full-screen request that no window manager carries out (none is
// running, or it refuses) leaves SDL with a size the window never got. On X11 the server is
// asked; elsewhere SDL's record comes from the window system itself.
SizeI RealWindowSize(SDL_Window* window);

}  // namespace engine
