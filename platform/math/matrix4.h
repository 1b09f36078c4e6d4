#pragma once
// Column-major 4x4 matrix for affine transforms and projections (m[column][row]).
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace engine {

struct Matrix4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4 Identity() { return {}; }
  static Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  // Perspective projection for a left-handed view space looking down +z, depth mapped to [-1, 1].
  static Matrix4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);

  Matrix4 operator*(const Matrix4& o) const;
  Vector4 operator*(const Vector4& v) const;
  Vector3 MultiplyPoint(const Vector3& p) const;   // with perspective divide
  Vector3 MultiplyPoint3x4(const Vector3& p) const;  // affine only
  Vector3 MultiplyVector(const Vector3& v) const;
  Matrix4 Inverse() const;
  Vector3 GetColumn3(int c) const { return {m[c][0], m[c][1], m[c][2]}; }
};

}  // namespace engine
