#include "platform/backend/sdl/visibility.h"

namespace engine {

bool BoundsOutsideView(const Bounds& local, const Matrix4& localToClip) {
  // Per plane, a bit for each corner that lies outside it; a plane with all eight is a verdict.
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 e = local.extents;
    const Vector3 p = local.center + Vector3{corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z};
    const Vector4 c = localToClip * Vector4(p, 1.0f);
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  for (int count : outside)
    if (count == 8) return true;
  return false;
}

}  // namespace engine
