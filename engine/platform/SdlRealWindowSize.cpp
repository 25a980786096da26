/*
 * Reads a window's size from the X server when SDL runs on X11, and from SDL when it does not or
 * the query fails.
 */
#include "engine/platform/SdlRealWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

SizeI RealWindowSize(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    // SDL fills info only when told which version of the struct it gets.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
            return {attributes.width, attributes.height};
    }
#endif
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

}  // namespace engine
