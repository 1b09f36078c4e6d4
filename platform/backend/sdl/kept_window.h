#pragma once
// Whether the window keeps its picture from one frame to the next, so that a renderer need draw
// into it again only what changed instead of copying the whole picture in every frame (which a
// software renderer pays for in every pixel). Needs the window's GL context to be current.
#include "platform/backend/sdl/texel_rect.h"

namespace engine {

enum class WindowKeeping {
  // Swaps may leave anything in the back buffer: every frame draws the whole picture into it.
  NotKept,
  // Swaps leave the back buffer's pixels as they were: an EGL pbuffer (SDL's offscreen driver:
  // one buffer, which a swap leaves alone), or an EGL window whose swaps this asks to preserve
  // it, where the driver allows that.
  Swaps,
  // The back buffer is never swapped: the window is brought up to date by copying into it the
  // parts of the back buffer drawn again (GLX_MESA_copy_sub_buffer, which leaves the back buffer
  // as it is). Only where swaps would not wait for the display's refresh anyway, as with the
  // software renderer on an X11 window: a copy does not wait, so it would lose the vsync.
  CopiedChanges,
};

// How the current context's window keeps its picture. GLX makes no promise for its swaps (SDL's
// X11 windows: their swap method is undefined), nor does an EGL driver that refuses.
WindowKeeping HowWindowKeepsPicture();

// Copies these parts of the back buffer into the window (WindowKeeping::CopiedChanges only).
void CopyToWindow(const TexelRects& changed);

}  // namespace engine
