#pragma once
// The SDL window with its OpenGL 3.3 core context, as the game opens it. SdlWindow wraps it with
// the game's events; the benchmark floors open exactly the same, so they measure the same driver
// set-up. No SDL type leaves this file pair.
#include <functional>
#include <string>

namespace engine {

struct WindowSettings {
  std::string title = "Vandrel";
  // The desktop's name for the program (the desktop entry's file name without ".desktop"), so the
  // desktop shows the window with the entry's name and icon.
  std::string appId;
  int width = 540;   // window size in screen coordinates; the drawable may be larger (high DPI)
  int height = 960;
  bool fullscreen = false;
  bool hidden = false;  // no window on screen (tests, benchmarks)
  // Refuse a video driver that shows nothing (offscreen, dummy): SdlWindow::Open fails, before any
  // window or GL context is made, with an error that starts with SdlWindow::kNoDisplay.
  bool mustShow = false;
  bool vsync = true;
};

struct GlWindow {
  void* window = nullptr;   // SDL_Window
  void* context = nullptr;  // SDL_GLContext, current on the calling thread
};

// Starts SDL's video and opens the window and context; false with `error` set (and SDL's video
// stopped again) when either cannot be made, or when `accept`, asked once the video has started
// and before any window is made, refuses it (setting `error`).
bool OpenGlWindow(const WindowSettings& settings, GlWindow& out, std::string& error,
                  const std::function<bool(std::string& error)>& accept = {});
// Closes what OpenGlWindow opened and stops SDL's video.
void CloseGlWindow(GlWindow& w);

}  // namespace engine
