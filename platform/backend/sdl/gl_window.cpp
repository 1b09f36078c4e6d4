/*
 * Brings up SDL's video, then a window, then an OpenGL context, and takes them down in reverse.
 * When the window or the context cannot be made, the steps before it are undone, so `out` is
 * written only once both exist. Each successful open holds one start of SDL's video and event
 * subsystems, which CloseGlWindow gives back.
 */
#include "platform/backend/sdl/gl_window.h"

#include <SDL.h>

namespace engine {

bool OpenGlWindow(const WindowSettings& settings, GlWindow& out, std::string& error,
                  const std::function<bool(std::string& error)>& accept) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  if (accept && !accept(error)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  // Touch screens send their own events; the mouse stays the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL picks the window's pixel format and the context's version from these attributes, so they
  // have to be set before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  // Multisampling is done in the renderer's own framebuffer; the window's needs none.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
  if (!window) {
    // The message is read before the clean-up, whose own SDL calls could replace it.
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  // The swap interval applies to the current context, so this comes before it is set.
  SDL_GL_MakeCurrent(window, context);
  // Adaptive vsync when the driver has it, else plain vsync; either may be refused (offscreen).
  if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  out = {window, context};
  return true;
}

void CloseGlWindow(GlWindow& w) {
  // The context goes before the window it was made for. Clearing `w` keeps a second call from
  // deleting either again, but each call still gives back one subsystem start.
  if (w.context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(w.context));
  if (w.window) SDL_DestroyWindow(static_cast<SDL_Window*>(w.window));
  w = {};
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace engine
