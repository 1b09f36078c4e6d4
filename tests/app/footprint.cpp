/*
 * Turns a centre, a size and a yaw into a rectangle that may lie at an angle, and measures the
 * shortest distance between two of them. MakeFootprint reduces yaw and size to a heading axis and
 * half extents, from which Corners rebuilds the corner points. Gap asks Overlap first, because
 * corner distances alone would give a positive gap for rectangles that cross.
 */
#include "footprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Vector2;

namespace leveltest {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A quarter turn that keeps the length: (0, 1) becomes (1, 0).
Vector2 Across(Vector2 axis) { return {axis.y, -axis.x}; }

float PointToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len2 = Vector2::Dot(ab, ab);
  // A segment of no length would divide by zero; t 0 measures to a instead.
  const float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vector2::Distance(p, a + ab * t);
}

// Separating axes: the rectangles overlap when no edge direction of either keeps them apart.
bool Overlap(const Footprint& a, const Footprint& b) {
  const auto ca = a.Corners(), cb = b.Corners();
  for (Vector2 axis : {a.axis, Across(a.axis), b.axis, Across(b.axis)}) {
    float minA = std::numeric_limits<float>::max(), maxA = -minA, minB = minA, maxB = -minA;
    for (Vector2 c : ca) minA = std::min(minA, Vector2::Dot(c, axis)), maxA = std::max(maxA, Vector2::Dot(c, axis));
    for (Vector2 c : cb) minB = std::min(minB, Vector2::Dot(c, axis)), maxB = std::max(maxB, Vector2::Dot(c, axis));
    // The strict comparison makes touching rectangles overlap, which Gap reports as 0.
    if (maxA < minB || maxB < minA) return false;
  }
  return true;
}

}  // namespace

std::array<Vector2, 4> Footprint::Corners() const {
  const Vector2 d = axis * halfDepth, w = Across(axis) * halfWidth;
  // Neighbours in this order share an edge; Gap relies on it when it joins k to (k + 1) % 4.
  return {center + d + w, center + d - w, center - d - w, center - d + w};
}

Footprint MakeFootprint(Vector2 center, Vector2 size, float yawDegrees) {
  const float yaw = yawDegrees * kDegToRad;
  // Yaw 0 faces +y and 90 faces +x, so size.y runs along the heading and size.x across it.
  return {center, {std::sin(yaw), std::cos(yaw)}, size.x / 2, size.y / 2};
}

float Gap(const Footprint& a, const Footprint& b) {
  if (Overlap(a, b)) return 0;
  const auto ca = a.Corners(), cb = b.Corners();
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) {
      // Between separate convex shapes a shortest line can be found that ends at a corner of one,
      // so both directions are tried.
      best = std::min(best, PointToSegment(ca[static_cast<size_t>(i)], cb[static_cast<size_t>(k)], cb[static_cast<size_t>((k + 1) % 4)]));
      best = std::min(best, PointToSegment(cb[static_cast<size_t>(i)], ca[static_cast<size_t>(k)], ca[static_cast<size_t>((k + 1) % 4)]));
    }
  return best;
}

}  // namespace leveltest
