#include "platform/backend/sdl/kept_window.h"

#define EGL_NO_X11
#include <dlfcn.h>
#include <epoxy/egl.h>

namespace engine {

bool KeepWindowPictureAcrossSwaps() {
  // A context made with GLX has no EGL library loaded; asking it would load one for nothing.
  void* loaded = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
  if (!loaded) return false;
  dlclose(loaded);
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

}  // namespace engine
