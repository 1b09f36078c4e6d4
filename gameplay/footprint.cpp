/*
 * Measures rectangles on the ground plane against each other, against points and against segments.
 * One pass over the separating axes yields the overlap and also tells Gap whether there is any
 * distance to look for; corner-to-edge distances then give its length. Projections are compared
 * directly with the half sizes, so a footprint's axis must have unit length.
 */
#include "gameplay/footprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/collider.h"

using engine::Vector2;

namespace Vandrel::Game {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A quarter turn: depth along (0, 1) gives width along (1, 0).
Vector2 Across(Vector2 axis) { return {axis.y, -axis.x}; }

float PointToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len2 = Vector2::Dot(ab, ab);
  // Clamping keeps the nearest point between a and b; a segment of no length counts as the point
  // a.
  const float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vector2::Distance(p, a + ab * t);
}

// Separating axes: the least overlap of the two shadows over the edge directions of both; negative
// when one of them keeps the rectangles apart.
float LeastShadowOverlap(const Footprint& a, const Footprint& b) {
  const auto ca = a.Corners(), cb = b.Corners();
  float least = std::numeric_limits<float>::max();
  // Opposite edges are parallel, so two directions per rectangle are enough. Shadows 0 to 2 and
  // 1.5 to 4 overlap by 0.5; 0 to 2 and 3 to 4 give -1.
  for (Vector2 axis : {a.axis, Across(a.axis), b.axis, Across(b.axis)}) {
    float minA = std::numeric_limits<float>::max(), maxA = -minA, minB = minA, maxB = -minA;
    for (Vector2 c : ca) minA = std::min(minA, Vector2::Dot(c, axis)), maxA = std::max(maxA, Vector2::Dot(c, axis));
    for (Vector2 c : cb) minB = std::min(minB, Vector2::Dot(c, axis)), maxB = std::max(maxB, Vector2::Dot(c, axis));
    least = std::min(least, std::min(maxA, maxB) - std::max(minA, minB));
  }
  return least;
}

}  // namespace

std::array<Vector2, 4> Footprint::Corners() const {
  const Vector2 d = axis * halfDepth, w = Across(axis) * halfWidth;
  // The corners run round the outline, so neighbours in the array, and the last with the first,
  // form the edges Gap walks.
  return {center + d + w, center + d - w, center - d - w, center - d + w};
}

Footprint MakeFootprint(Vector2 center, Vector2 size, float yawDegrees) {
  const float yaw = yawDegrees * kDegToRad;
  return {center, {std::sin(yaw), std::cos(yaw)}, size.x / 2, size.y / 2};
}

float Gap(const Footprint& a, const Footprint& b) {
  if (LeastShadowOverlap(a, b) >= 0) return 0;
  // The negative shadow value is not the distance itself: squares 3 apart in x and 4 in z give -4
  // but lie 5 apart. The shortest line between separate rectangles touches a corner of one, so the
  // corners of each are tried against the edges of the other.
  const auto ca = a.Corners(), cb = b.Corners();
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) {
      best = std::min(best, PointToSegment(ca[static_cast<size_t>(i)], cb[static_cast<size_t>(k)], cb[static_cast<size_t>((k + 1) % 4)]));
      best = std::min(best, PointToSegment(cb[static_cast<size_t>(i)], ca[static_cast<size_t>(k)], ca[static_cast<size_t>((k + 1) % 4)]));
    }
  return best;
}

Footprint FootprintOf(const engine::BoxCollider& box) {
  const engine::Transform& t = box.transform();
  const engine::Vector3 c = t.TransformPoint(box.center());
  const engine::Vector3 scale = t.lossyScale();
  // Height is dropped, and just the compass heading of forward is kept.
  const engine::Vector3 f = t.forward();
  return MakeFootprint({c.x, c.z}, {box.size().x * scale.x, box.size().z * scale.z},
                       std::atan2(f.x, f.z) / kDegToRad);
}

float Overlap(const Footprint& a, const Footprint& b) { return std::max(0.0f, LeastShadowOverlap(a, b)); }

float Distance(const Footprint& f, Vector2 point) {
  const Vector2 d = point - f.center;
  // What sticks out past each half size, zero within it: with half sizes 2 and 1, a point 6 along
  // and 4 across leaves 4 and 3, so 5.
  const float along = std::max(0.0f, std::fabs(Vector2::Dot(d, f.axis)) - f.halfDepth);
  const float across = std::max(0.0f, std::fabs(Vector2::Dot(d, Across(f.axis))) - f.halfWidth);
  return std::sqrt(along * along + across * across);
}

float Distance(const Footprint& f, Vector2 a, Vector2 b) {
  // In the rectangle's own frame it is the box [-halfWidth, halfWidth] x [-halfDepth, halfDepth].
  const Vector2 side = Across(f.axis);
  const auto local = [&](Vector2 p) { return Vector2{Vector2::Dot(p - f.center, side), Vector2::Dot(p - f.center, f.axis)}; };
  const Vector2 la = local(a), lb = local(b), d = lb - la;
  // Clip the segment against the box's slabs: what is left of it lies inside.
  float enter = 0, leave = 1;
  // enter and leave are fractions of the segment. Going from x = -3 to 3 past a half width of 1,
  // it enters at 1/3 and leaves at 2/3.
  const float lo[2] = {-f.halfWidth, -f.halfDepth}, hi[2] = {f.halfWidth, f.halfDepth};
  const float from[2] = {la.x, la.y}, step[2] = {d.x, d.y};
  for (int k = 0; k < 2 && enter <= leave; ++k) {
    if (std::fabs(step[k]) < 1e-9f) {
      // 2 is beyond any value leave can have, so the loop ends and the segment counts as a miss.
      if (from[k] < lo[k] || from[k] > hi[k]) enter = 2;  // parallel to the slab and outside it
      continue;
    }
    const float t0 = (lo[k] - from[k]) / step[k], t1 = (hi[k] - from[k]) / step[k];
    enter = std::max(enter, std::min(t0, t1));
    leave = std::min(leave, std::max(t0, t1));
  }
  if (enter <= leave) return 0;
  // With no crossing, the shortest line starts at an end of the segment or at a corner of the
  // rectangle.
  float best = std::min(Distance(f, a), Distance(f, b));
  for (Vector2 corner : f.Corners()) best = std::min(best, PointToSegment(corner, a, b));
  return best;
}

}  // namespace Vandrel::Game
