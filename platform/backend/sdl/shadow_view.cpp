/*
 * Turns what the camera sees into the light's orthographic matrix. Points such as
 * CameraGroundRegion returns serve FitShadowView as its focus, and ShadowTexelSize recovers the
 * texel's size from the finished matrix alone. None of them keeps state between calls.
 */
#include "platform/backend/sdl/shadow_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/core/transform.h"

namespace engine {

std::vector<Vector3> CameraGroundRegion(const Camera& camera, float low, float high, float maxDistance) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  std::vector<Vector3> points;
  for (const Vector2 corner : {Vector2{0, 0}, Vector2{w, 0}, Vector2{w, h}, Vector2{0, h}}) {
    const Ray ray = camera.ScreenPointToRay(corner);
    for (const float height : {low, high}) {
      float t = maxDistance;
      // From height 10 with direction.y -0.5, the plane at 0 is met at t = 20. Level and rising
      // rays keep maxDistance, and the clamp stops a plane above the origin from giving a point
      // behind the camera.
      if (ray.direction.y < -1e-4f) t = std::clamp((height - ray.origin.y) / ray.direction.y, 0.0f, maxDistance);
      points.push_back(ray.origin + ray.direction * t);
    }
  }
  return points;
}

Matrix4 FitShadowView(const Vector3& lightDirection, const std::vector<Vector3>& focus, float reach, int mapSize) {
  const Vector3 forward = lightDirection.Normalized();
  // A nearly vertical light is almost parallel to Up, and their cross product would be too short
  // to give a direction.
  const Vector3 reference = std::abs(forward.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
  const Vector3 right = Vector3::Cross(reference, forward).Normalized();
  const Vector3 up = Vector3::Cross(forward, right);

  constexpr float kInf = std::numeric_limits<float>::max();
  Vector3 lo{kInf, kInf, kInf}, hi{-kInf, -kInf, -kInf};
  for (const Vector3& p : focus) {
    const Vector3 q{Vector3::Dot(p, right), Vector3::Dot(p, up), Vector3::Dot(p, forward)};
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], q[i]);
      hi[i] = std::max(hi[i], q[i]);
    }
  }
  // Without points the bounds are still inside out; a point at the origin gives a view 2 units
  // wide.
  if (focus.empty()) lo = hi = Vector3::Zero();
  lo.z -= reach;  // casters between the light and the region

  // A square of whole units, centred on a texel corner.
  const float side = std::ceil(std::max({hi.x - lo.x, hi.y - lo.y, 1.0f}) + 1.0f);
  // An extent of 30.4 gives a side of 32, so a map of 1024 has texels of 1/32. Flooring then moves
  // a centre of 5.05 to 161 texels, 5.03125. The spare unit in the side absorbs that shift while a
  // texel is at most half a unit.
  const float texel = side / static_cast<float>(std::max(mapSize, 1));
  const float cx = std::floor((lo.x + hi.x) * 0.5f / texel) * texel;
  const float cy = std::floor((lo.y + hi.y) * 0.5f / texel) * texel;
  const float depth = std::max(hi.z - lo.z, 1e-3f);

  // Rows of the matrix: clip = (2 (x' - cx) / side, 2 (y' - cy) / side, 2 (z' - lo.z) / depth - 1).
  const float sx = 2.0f / side, sz = 2.0f / depth;
  Matrix4 m;
  const Vector3 rows[3] = {right * sx, up * sx, forward * sz};
  const float offsets[3] = {-cx * sx, -cy * sx, -lo.z * sz - 1.0f};
  for (int r = 0; r < 3; ++r) {
    // The first index of m is the column, so each row is written across it.
    m.m[0][r] = rows[r].x;
    m.m[1][r] = rows[r].y;
    m.m[2][r] = rows[r].z;
    m.m[3][r] = offsets[r];
  }
  m.m[0][3] = m.m[1][3] = m.m[2][3] = 0;
  m.m[3][3] = 1;
  return m;
}

float ShadowTexelSize(const Matrix4& shadowViewProjection, int mapSize) {
  const Matrix4& m = shadowViewProjection;
  // The matrix's first row is a unit vector times 2 / side, so its length gives the side back
  // whatever the light's direction.
  const float scale = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0] + m.m[2][0] * m.m[2][0]);
  return 2.0f / (scale * static_cast<float>(std::max(mapSize, 1)));
}

}  // namespace engine
