/*
 * Implements the vector operations that need a square root, a clamp or several steps: normalizing,
 * stepping, damping and measuring angles. Lengths are checked before they are used as divisors, so
 * degenerate input yields zero, the target or the unchanged vector. Only SmoothDamp carries state
 * between calls, in the velocity its caller passes by reference.
 */
#include "platform/math/vector.h"

#include <algorithm>

namespace engine {

Vector2 Vector2::Normalized() const {
  const float m = Magnitude();
  return m > 1e-5f ? *this / m : Vector2{};
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Clamp01(t);
  return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
  const Vector2 d = target - current;
  const float dist = d.Magnitude();
  // The zero test matters for a negative maxDelta, which steps away from the target and would
  // otherwise divide by 0.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

Vector3 Vector3::Normalized() const {
  const float m = Magnitude();
  return m > 1e-5f ? *this / m : Vector3{};
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 d = target - current;
  const float sqr = d.SqrMagnitude();
  // The sign check is needed because squaring loses it: -5 would count as a reach of 5.
  if (sqr == 0.0f || (maxDelta >= 0.0f && sqr <= maxDelta * maxDelta)) return target;
  const float dist = std::sqrt(sqr);
  return current + d / dist * maxDelta;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  // Critically damped spring, integrated with a rational approximation of exp(-omega * dt)
  // that stays stable for large steps.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  Vector3 change = current - target;
  const Vector3 originalTarget = target;
  // Limits the distance the spring sees, and so its speed: maxSpeed 10 with smoothTime 0.3 allows
  // 3 units. An infinite maxSpeed leaves change as it is.
  change = ClampMagnitude(change, maxSpeed * smoothTime);
  const Vector3 clampedTarget = current - change;

  const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * omega) * decay;
  Vector3 output = clampedTarget + (change + temp) * decay;

  // Never overshoot the real target.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    // output now equals the target, so the velocity becomes zero; the deltaTime test avoids 0 / 0.
    currentVelocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : Vector3{};
  }
  return output;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can take the cosine of parallel vectors just past 1, where acos returns NaN.
  const float c = Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  const float sqr = v.SqrMagnitude();
  // Comparing squares saves the root for short vectors, and passing the test means the divisor is
  // above 0.
  if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
  return v;
}

}  // namespace engine
