#pragma once
// Conversion of window pointer coordinates to the engine's screen points (pixels of the drawable,
// origin bottom-left, y up). Windows count from the top-left corner in window units, which are
// fewer than the drawable's pixels on a high-DPI screen.
#include "platform/math/vector.h"

namespace engine {

struct SurfaceSize {
  int windowWidth = 1, windowHeight = 1;      // screen coordinates of the window
  int drawableWidth = 1, drawableHeight = 1;  // pixels
};

// A mouse position in window coordinates (top-left origin, y down).
Vector2 MouseToScreenPoint(float windowX, float windowY, const SurfaceSize& size);
// A touch position normalised to 0..1 from the top-left corner.
Vector2 TouchToScreenPoint(float normalizedX, float normalizedY, const SurfaceSize& size);

}  // namespace engine
