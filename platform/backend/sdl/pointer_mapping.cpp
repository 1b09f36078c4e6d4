/*
 * Turns mouse and touch positions into drawable pixels with y up, a mouse position by the ratio of
 * drawable to window size and a touch by the drawable size alone.
 */
#include "platform/backend/sdl/pointer_mapping.h"

#include <algorithm>

namespace engine {

Vector2 MouseToScreenPoint(float windowX, float windowY, const SurfaceSize& size) {
  // The divisors are at least 1, so a window of size zero causes no division by zero.
  const float sx = static_cast<float>(size.drawableWidth) / static_cast<float>(std::max(size.windowWidth, 1));
  const float sy = static_cast<float>(size.drawableHeight) / static_cast<float>(std::max(size.windowHeight, 1));
  return {windowX * sx, static_cast<float>(size.drawableHeight) - windowY * sy};
}

Vector2 TouchToScreenPoint(float normalizedX, float normalizedY, const SurfaceSize& size) {
  return {normalizedX * static_cast<float>(size.drawableWidth),
          (1.0f - normalizedY) * static_cast<float>(size.drawableHeight)};
}

}  // namespace engine
