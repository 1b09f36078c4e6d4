#pragma once
// Whether a thing has kept its place for drawing: its matrix is off the one it was last drawn
// with by no more than a hair. Bodies at rest in the physics quiver by millionths of a unit,
// which no pixel shows; comparing with the matrix as drawn (not the last frame's) lets no drift
// add up unseen.
#include <cmath>

#include "platform/math/matrix4.h"

namespace engine {

inline constexpr float kUnmovedTolerance = 1e-5f;

inline bool Unmoved(const Matrix4& now, const Matrix4& drawn) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::abs(now.m[c][r] - drawn.m[c][r]) > kUnmovedTolerance) return false;
  return true;
}

}  // namespace engine
