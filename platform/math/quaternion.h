#pragma once
// Unit quaternions for rotations. Euler angles are degrees, applied in the order z, then x, then y,
// so yaw (y) 90 turns +z into +x.
#include "platform/math/vector.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float deg, const Vector3& axis);
  // Rotation whose +z is forward and whose +y is as close to up as possible.
  // A zero forward gives the identity.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
  // Shortest rotation turning direction from into direction to.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static Quaternion Inverse(const Quaternion& q) { return q.Conjugate() * (1.0f / Dot(q, q)); }

  constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  // Euler angles in degrees, each in [0, 360).
  Vector3 EulerAngles() const;

  constexpr Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y,
            w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x,
            w * q.w - x * q.x - y * q.y - z * q.z};
  }
  constexpr Quaternion operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  Vector3 operator*(const Vector3& v) const;
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
