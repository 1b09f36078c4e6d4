#pragma once
// A half-line in world space: an origin and a unit direction.
#include "platform/math/vector.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};

  Ray() = default;
  // The direction is normalised; a zero direction stays zero (such a ray hits nothing).
  Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.Normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
