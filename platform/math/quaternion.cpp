/*
 * Builds rotations from axes, angles and directions, blends and measures them, and turns them back
 * into Euler angles. Euler multiplies AngleAxis results, while LookRotation makes an orthonormal
 * basis and hands it to FromBasis. Zero-length axes, directions and quaternions give the identity
 * instead of a division by zero. Because q and -q are the same rotation, the blends and Angle
 * handle the sign of the dot product.
 */
#include "platform/math/quaternion.h"

#include <cmath>

namespace engine {
namespace {

float WrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0 to stay
  // inside [0, 360).
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// Each branch solves for a component that is large enough to divide by. A half turn about y has
// trace -1, so the first formula would divide by 0; the m11 branch gets s = 4 and y = 1.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& fwd) {
  // Columns of the rotation matrix are the basis vectors.
  const float m00 = right.x, m01 = up.x, m02 = fwd.x;
  const float m10 = right.y, m11 = up.y, m12 = fwd.y;
  const float m20 = right.z, m21 = up.z, m22 = fwd.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

}  // namespace

Quaternion Quaternion::AngleAxis(float deg, const Vector3& axis) {
  const Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return Identity();
  // A quaternion holds the half angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
  const float half = deg * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const Quaternion qx = AngleAxis(xDeg, Vector3::Right());
  const Quaternion qy = AngleAxis(yDeg, Vector3::Up());
  const Quaternion qz = AngleAxis(zDeg, Vector3::Forward());
  // The rightmost factor acts first. EulerAngles decomposes this same product, so the two must
  // change together.
  return qy * qx * qz;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  // Also catches a zero up vector, since only the length of the cross product is tested.
  if (r.SqrMagnitude() < 1e-12f) {
    // Looking along the up axis: any perpendicular right vector will do.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), f);
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::Right();
  }
  r = r.Normalized();
  // Already unit length, because f and r are perpendicular unit vectors.
  const Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
  const float d = Vector3::Dot(a, b);
  // For opposite directions both the cross product and 1 + d vanish, so a half turn about some
  // perpendicular axis is used instead.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // (a x b, 1 + a.b) is the half-angle quaternion up to scale. From +z to +x it is (0, 1, 0, 1),
  // normalized to a 90 degree yaw.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Normalized() const {
  const float m = std::sqrt(Dot(*this, *this));
  if (m < 1e-12f) return Identity();
  if (m == 1.0f) return *this;  // the same as dividing by one, without the divisions
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // Flipping b when the dot product is negative blends along the shorter arc.
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                    a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  Quaternion end = b;
  float cosTheta = Dot(a, b);
  if (cosTheta < 0.0f) {
    end = b * -1.0f;
    cosTheta = -cosTheta;
  }
  // Near-equal rotations make sinTheta almost 0, so the weights below would be unstable; a
  // normalized Lerp is practically the same there.
  if (cosTheta > 0.9995f) return Lerp(a, end, t);
  const float theta = std::acos(cosTheta);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Quaternion{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb}
      .Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  // Differences below about 0.16 degrees come back as exactly 0.
  if (d > 1.0f - 1e-6f) return 0.0f;
  return std::acos(d) * 2.0f * kRad2Deg;
}

// Expands q * v * conjugate(q) into two cross products, which holds only for a unit quaternion;
// nothing is normalized here.
Vector3 Quaternion::operator*(const Vector3& v) const {
  const Vector3 u{x, y, z};
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::EulerAngles() const {
  // Matrix of this rotation, then angles of R = Ry * Rx * Rz.
  const Quaternion q = Normalized();
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  // m12 is -sin(x); rounding may push it slightly past 1, where asin gives NaN.
  const float sx = Clamp(-m12, -1.0f, 1.0f);
  const float ax = std::asin(sx);
  float ay, az;
  // Near x = 90 or 270, cos(x) scales all four atan2 inputs towards 0, so yaw and roll can't be
  // told apart.
  if (std::fabs(sx) < 0.99999f) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Gimbal lock: put all of the remaining turn into yaw.
    ay = std::atan2(-m20, m00);
    az = 0.0f;
  }
  return {WrapDegrees(ax * kRad2Deg), WrapDegrees(ay * kRad2Deg), WrapDegrees(az * kRad2Deg)};
}

}  // namespace engine
