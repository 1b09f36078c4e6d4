#include "platform/backend/sdl/kept_window.h"

#define EGL_NO_X11
#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/glx.h>

namespace engine {
namespace {

// A context made with one of EGL and GLX has the other's library not loaded; asking it would
// load one for nothing.
bool Loaded(const char* library) {
  void* loaded = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (loaded) dlclose(loaded);
  return loaded != nullptr;
}

bool EglSwapsKeepPicture() {
  if (!Loaded("libEGL.so.1")) return false;
  const EGLDisplay display = eglGetCurrentDisplay();
  const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
  EGLint configId = 0, found = 0, surfaceTypes = 0;
  EGLConfig config = nullptr;
  if (!eglQuerySurface(display, surface, EGL_CONFIG_ID, &configId)) return false;
  const EGLint byId[] = {EGL_CONFIG_ID, configId, EGL_NONE};
  if (!eglChooseConfig(display, byId, &config, 1, &found) || found != 1 ||
      !eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &surfaceTypes))
    return false;
  // Only a window has a buffer to swap for another; pbuffers and pixmaps have one.
  if (!(surfaceTypes & EGL_WINDOW_BIT)) return true;
  EGLint behaviour = 0;
  if (eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED) return true;
  return (surfaceTypes & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) &&
         eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) == EGL_TRUE;
}

bool GlxCopiesSubBuffers() {
  if (!Loaded("libGL.so.1")) return false;
  Display* display = glXGetCurrentDisplay();
  if (!display || !glXGetCurrentDrawable()) return false;
  // A swap interval means swaps wait for the display; copies would not.
  return epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer") &&
         SDL_GL_GetSwapInterval() == 0;
}

}  // namespace

WindowKeeping HowWindowKeepsPicture() {
  if (EglSwapsKeepPicture()) return WindowKeeping::Swaps;
  if (GlxCopiesSubBuffers()) return WindowKeeping::CopiedChanges;
  return WindowKeeping::NotKept;
}

void CopyToWindow(const TexelRects& changed) {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  for (const TexelRect& r : changed.rects())
    glXCopySubBufferMESA(display, drawable, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

}  // namespace engine
