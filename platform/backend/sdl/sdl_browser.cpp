/*
 * Passes an address to the desktop through SDL, whose zero means success.
 */
#include "platform/backend/sdl/sdl_browser.h"

#include <SDL.h>

namespace engine {

bool OpenInBrowser(const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }

}  // namespace engine
