#pragma once
// A hidden window with a GL context on SDL's offscreen driver (unless a video driver is chosen
// already), and the renderer, for tests that draw. Tests skip, saying why, only when no context
// can be made at all.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/gl_renderer.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/math/color.h"

namespace gltest {

// Also keeps SDL's video and the GL library loaded for the rest of the test process, as a game
// keeps them for its whole run: a GL driver unloaded after each test's window leaves behind
// allocations of its own that the leak checker then reports.
inline void UseOffscreenDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  static const bool videoKept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)videoKept;
}

// Opens the window and renderer, or the reason there is none.
struct OffscreenGl {
  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::GlRenderer> renderer;
  std::string failure;

  explicit OffscreenGl(int width = 540, int height = 960) {
    UseOffscreenDrivers();
    engine::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.hidden = true;
    settings.vsync = false;
    window = engine::SdlWindow::Open(settings, failure);
    if (window) renderer = engine::GlRenderer::Create({}, failure);
  }
  bool ok() const { return window && renderer; }
};

// An RGBA picture, rows from the top, read with the engine's screen points (origin bottom-left).
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  engine::Color At(float screenX, float screenY) const {
    const int x = std::clamp(static_cast<int>(screenX), 0, width - 1);
    const int y = std::clamp(height - 1 - static_cast<int>(screenY), 0, height - 1);
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  // Distinct colours, each channel quantised to 16 levels.
  size_t DistinctColors() const {
    std::vector<bool> seen(4096, false);
    size_t n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
      const int key = (rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4);
      if (!seen[key]) seen[key] = true, ++n;
    }
    return n;
  }
};

inline float Distance(const engine::Color& a, const engine::Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
inline float Brightness(const engine::Color& c) { return (c.r + c.g + c.b) / 3.0f; }

}  // namespace gltest

namespace gltest {

// Whether a drawn pixel shows the given colour, lit or in shade: their chromaticities (each
// channel's share of the sum) are close.
inline bool SameHue(const engine::Color& pixel, const engine::Color& expected, float tolerance = 0.12f) {
  const float ps = pixel.r + pixel.g + pixel.b, es = expected.r + expected.g + expected.b;
  if (ps < 0.05f || es <= 0) return false;
  return std::abs(pixel.r / ps - expected.r / es) + std::abs(pixel.g / ps - expected.g / es) +
             std::abs(pixel.b / ps - expected.b / es) <
         tolerance * 2;
}

}  // namespace gltest
