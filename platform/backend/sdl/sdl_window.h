#pragma once
// SdlWindow: the desktop window with its OpenGL context, and the events it receives.
//
// Pointer events go straight into the engine's PointerInput (converted to screen pixels with the
// origin at the bottom-left, see pointer_mapping.h); keys, resizes and the close request come
// back to the caller as plain values, so no SDL type leaves this file pair.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/gl_window.h"
#include "platform/backend/sdl/texel_rect.h"
#include "platform/backend/sdl/window_placement.h"
#include "platform/math/vector.h"

namespace engine {

class PointerInput;

enum class Key { Other, Z, R, Enter, Escape, F11 };

struct KeyStroke {
  Key key = Key::Other;
  bool ctrl = false;  // either Control key (or Command on a Mac keyboard)
};

struct WindowEvents {
  bool quit = false;
  bool resized = false;  // the drawable size has changed since the last poll
  std::optional<bool> focused;  // whether the window has the keyboard focus, when that changed
  std::optional<bool> minimized;  // whether the window is minimised, when that changed
  std::vector<KeyStroke> keys;
};

class SdlWindow {
 public:
  static constexpr const char* kNoDisplay = "no display: ";

  // Opens SDL's video, the window and an OpenGL 3.3 core context. nullptr with `error` set when
  // no window or no context can be made.
  static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Window size in screen coordinates (what mouse events count in).
  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  // Drawable size in pixels.
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // The name of the GL renderer and version, for the log.
  std::string glDescription() const;
  // Whether the window can be seen: false on drivers that draw off screen or nowhere.
  bool showsOnScreen() const;
  // A message box over the window, for errors that end the game; nothing where none can be seen.
  void ShowError(const std::string& title, const std::string& text) const;

  // Handles every pending event: pointers are queued on `pointers`, the rest is returned.
  WindowEvents Poll(PointerInput& pointers);
  // Shows the frame drawn: swaps the buffers, or, given `changesOnly` (GlRenderer::windowChanges),
  // copies just those parts of the back buffer into the window, and all of it where the window
  // lost its picture (uncovered, mapped again) since the last frame.
  void SwapBuffers(const TexelRects* changesOnly = nullptr);
  // Seconds since an arbitrary start, from the high-resolution counter.
  static double Now();
  // Waits until an event is pending, at most `seconds` (a minimised window has nothing to draw).
  static void WaitForEvent(double seconds);

  // The usable bounds of every display (without task bars and docks).
  static std::vector<WindowRect> DisplayBounds();
  // Moves and sizes the window to `place` when IsUsablePlace says it can be used on the displays
  // there are; false, leaving the window as it is, when not.
  bool Place(const WindowRect& place);
  // The window's place the last time it was a plain window (not full screen, maximised or
  // minimised): what to open at next time. Nothing when it never was one.
  std::optional<WindowRect> windowedPlace() const { return windowedPlace_; }
  void Show();
  // The window's icon, from RGBA8 pixels, rows from the top.
  void SetIcon(int width, int height, const std::vector<uint8_t>& rgba);
  bool fullscreen() const;
  bool hasFocus() const;
  // Full screen on the window's display (at the desktop's resolution), or back to the window.
  void SetFullscreen(bool on);

 private:
  SdlWindow() = default;
  static std::unique_ptr<SdlWindow> OpenWindow(const WindowSettings& settings, std::string& error);
  void RefreshDrawableSize();
  void RememberPlaceIfWindowed();

  GlWindow window_;
  int windowWidth_ = 1, windowHeight_ = 1;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  bool mouseDown_ = false;
  bool exposed_ = false;  // the window lost its picture since it was last brought up to date
  bool copiesChanges_ = false;  // the last frame was copied into the window, not swapped
  std::optional<WindowRect> windowedPlace_;
};

}  // namespace engine
