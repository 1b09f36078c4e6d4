/*
 * Turns a line's points into triangles appended to a buffer that may already hold others. Points
 * are first taken to world space and repeats dropped, then the distances between them are summed,
 * so that width and colour can follow the fraction `t` of the length. Each point then gives a ring
 * of two vertices, neighbouring rings are joined by two triangles, and the sides kept on the way
 * orient the round caps of an open line.
 */
#include "platform/backend/sdl/line_ribbon.h"

#include <algorithm>
#include <cmath>

#include "platform/math/scalar.h"
#include "platform/render/line_renderer.h"

namespace engine {
namespace {

// Sharp turns would otherwise push the outer corner far away.
constexpr float kMaxMitre = 2.0f;
constexpr float kSamePoint = 1e-5f;

// The unit vector across a segment as seen along `facing`; zero when the two are parallel, since
// no side is defined then and the division would blow up.
Vector3 SideOf(const Vector3& direction, const Vector3& facing) {
  const Vector3 side = Vector3::Cross(direction, facing);
  const float length = side.Magnitude();
  return length > 1e-6f ? side / length : Vector3::Zero();
}

}  // namespace

void AppendLineRibbon(const LineRenderer& line, const Vector3& cameraPosition, GeometryBuffer& out) {
  const Matrix4& toWorld = line.transform().localToWorldMatrix();
  std::vector<Vector3> points;
  std::vector<int> source;  // the line's index of each point kept, for its colour
  points.reserve(line.positions.size());
  source.reserve(line.positions.size());
  for (int i = 0; i < line.positionCount(); ++i) {
    const Vector3& p = line.positions[static_cast<size_t>(i)];
    const Vector3 world = line.useWorldSpace ? p : toWorld.MultiplyPoint3x4(p);
    // A repeated point would make a segment without a direction. The comparison is with the last
    // point kept, so a run of tiny steps still counts once it adds up.
    if (points.empty() || Vector3::Distance(points.back(), world) > kSamePoint) {
      points.push_back(world);
      source.push_back(i);
    }
  }
  // The closing segment is made below, so a last point that repeats the first would leave it
  // empty.
  if (line.loop && points.size() > 2 && Vector3::Distance(points.front(), points.back()) <= kSamePoint) {
    points.pop_back();
    source.pop_back();
  }
  const size_t n = points.size();
  if (n < 2) return;
  const bool loop = line.loop && n > 2;

  // Distance along the line of each point, for the width and colour gradients.
  std::vector<float> along(n + 1, 0.0f);
  // In a loop, entry n is the end of the closing segment: a unit square gives 0, 1, 2, 3, 4 and a
  // total of 4.
  for (size_t i = 1; i <= n; ++i) {
    if (i == n && !loop) break;
    along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i % n]);
  }
  const float total = loop ? along[n] : along[n - 1];
  const Vector3 planeNormal = toWorld.MultiplyVector(Vector3::Forward()).Normalized();
  const auto facingAt = [&](const Vector3& p) {
    if (line.alignment == LineAlignment::TransformZ) return planeNormal;
    return (cameraPosition - p).Normalized();
  };
  const auto vertexAt = [&](size_t i, const Vector3& offset, float t, float v, const Vector3& facing) {
    Vector3 normal = facing;
    if (line.alignment == LineAlignment::TransformZ && normal.y < 0) normal = -normal;  // lit from above
    return DrawVertex{points[i] + offset, normal, {t, v}, line.ColorAt(source[i], t)};
  };

  const uint32_t first = out.nextIndex();
  std::vector<Vector3> sides(n);  // each point's side direction at the start of its segment
  // A loop gets point 0 twice, at t = 0 and t = 1, so the gradients do not run backwards across
  // the closing segment.
  const size_t rings = loop ? n + 1 : n;
  for (size_t r = 0; r < rings; ++r) {
    const size_t i = r % n;
    const Vector3& p = points[i];
    const Vector3 facing = facingAt(p);
    const bool hasPrev = loop || i > 0;
    const bool hasNext = loop || i + 1 < n;
    const Vector3 prevSide = hasPrev ? SideOf((p - points[(i + n - 1) % n]).Normalized(), facing) : Vector3::Zero();
    const Vector3 nextSide = hasNext ? SideOf((points[(i + 1) % n] - p).Normalized(), facing) : Vector3::Zero();
    Vector3 join = (prevSide + nextSide);
    float mitre = 1.0f;
    if (join.Magnitude() < 1e-4f) {
      join = hasNext ? nextSide : prevSide;  // a full turn back, or an end
    } else {
      join = join.Normalized();
      // A mitred corner reaches 1 / cos(half the turn) times the half width: about 1.41 for a
      // right angle, held at 2 from a turn of 120 degrees on.
      const float cosHalf = Vector3::Dot(join, hasNext ? nextSide : prevSide);
      mitre = std::min(1.0f / std::max(cosHalf, 1e-3f), kMaxMitre);
    }
    sides[i] = hasNext ? nextSide : prevSide;
    const float t = total > 0 ? along[r] / total : 0.0f;
    const float halfWidth = 0.5f * Lerp(line.startWidth, line.endWidth, t) * mitre;
    out.vertices.push_back(vertexAt(i, join * halfWidth, t, 1.0f, facing));
    out.vertices.push_back(vertexAt(i, join * -halfWidth, t, 0.0f, facing));
  }
  for (size_t r = 0; r + 1 < rings; ++r) {
    const uint32_t a = first + static_cast<uint32_t>(2 * r);
    out.indices.insert(out.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  if (loop || line.capVertices <= 0) return;

  // Round ends: a half fan from one side round the back of the end to the other.
  const auto cap = [&](size_t i, float t, const Vector3& outward, const Vector3& side) {
    const Vector3 facing = facingAt(points[i]);
    const float halfWidth = 0.5f * Lerp(line.startWidth, line.endWidth, t);
    const uint32_t centre = out.nextIndex();
    out.vertices.push_back(vertexAt(i, Vector3::Zero(), t, 0.5f, facing));
    // With capVertices = 1 there are two steps: rim points at 0, 90 and 180 degrees, and two
    // triangles.
    const int steps = line.capVertices + 1;
    for (int s = 0; s <= steps; ++s) {
      const float angle = kPi * static_cast<float>(s) / static_cast<float>(steps);
      const Vector3 offset = (side * std::cos(angle) + outward * std::sin(angle)) * halfWidth;
      out.vertices.push_back(vertexAt(i, offset, t, 0.5f, facing));
      if (s > 0) out.AddTriangle(centre, centre + static_cast<uint32_t>(s), centre + static_cast<uint32_t>(s) + 1);
    }
  };
  cap(0, 0.0f, (points[0] - points[1]).Normalized(), sides[0]);
  // Outward is reversed at this end, so the side is negated to keep both fans turning the same
  // way.
  cap(n - 1, 1.0f, (points[n - 1] - points[n - 2]).Normalized(), -sides[n - 1]);
}

}  // namespace engine
