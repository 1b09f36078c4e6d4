#pragma once
// Whether the window keeps its picture from one frame to the next, so that a renderer need draw
// into it again only what changed instead of copying the whole picture in every frame (which a
// software renderer pays for in every pixel). Needs the window's GL context to be current.
namespace engine {

// True when the current context draws into a surface whose buffer swaps leave its pixels as they
// were: an EGL pbuffer (SDL's offscreen driver: one buffer, which a swap leaves alone), or an EGL
// window whose swaps this asks to preserve it, where the driver allows that. GLX makes no such
// promise (SDL's X11 windows: their swap method is undefined), nor does a driver that refuses.
bool KeepWindowPictureAcrossSwaps();

}  // namespace engine
