/*
 * Builds and applies 4x4 transforms for column vectors, with elements stored as m[column][row], so
 * m[3] holds the translation. TRS and Perspective produce matrices, operator* chains them, and the
 * Multiply functions apply one to a point or direction, differing in how they treat translation
 * and the w divide. Inverse undoes a transform through its cofactors. Nothing here changes its
 * operands, so calls may come in any order.
 */
#include "platform/math/matrix4.h"

#include <cmath>

namespace engine {

// Scales first, then rotates, then translates. Each of the first three columns is a rotated axis
// times its own scale: for 90 degrees about z, zz and wz are both 0.5, so with s.x = 2 column 0
// becomes (0, 2, 0).
Matrix4 Matrix4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
  // The products below give a pure rotation only for a unit quaternion; any other length would
  // leak into the scale.
  const Quaternion q = r.Normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4 out;
  out.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
  out.m[0][1] = (2 * (xy + wz)) * s.x;
  out.m[0][2] = (2 * (xz - wy)) * s.x;
  out.m[0][3] = 0;
  out.m[1][0] = (2 * (xy - wz)) * s.y;
  out.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
  out.m[1][2] = (2 * (yz + wx)) * s.y;
  out.m[1][3] = 0;
  out.m[2][0] = (2 * (xz + wy)) * s.z;
  out.m[2][1] = (2 * (yz - wx)) * s.z;
  out.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
  out.m[2][3] = 0;
  out.m[3][0] = t.x;
  out.m[3][1] = t.y;
  out.m[3][2] = t.z;
  out.m[3][3] = 1;
  return out;
}

// The view looks along +z, and depth ends up from -1 at nearZ to 1 at farZ after the divide by w.
// With planes 1 and 3, z' = 2z - 3, so z = 1 gives -1/1 and z = 3 gives 3/3. nearZ and farZ must
// differ, and aspect (width over height) must not be zero.
Matrix4 Matrix4::Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
  const float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  Matrix4 out;
  out.m[0][0] = f / aspect;
  out.m[1][1] = f;
  out.m[2][2] = (farZ + nearZ) / (farZ - nearZ);
  // Copies view z into w, which is what makes distant points shrink in the divide.
  out.m[2][3] = 1.0f;
  out.m[3][2] = -2.0f * farZ * nearZ / (farZ - nearZ);
  out.m[3][3] = 0.0f;
  return out;
}

// Column c of the result is this matrix applied to column c of o, so in A * B the right-hand B
// acts on a vector first.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[k][row] * o.m[c][k];
      r.m[c][row] = sum;
    }
  return r;
}

Vector4 Matrix4::operator*(const Vector4& v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
  const Vector4 r = *this * Vector4(p, 1.0f);
  // With w at zero the point has no finite projection; the undivided xyz is returned instead.
  if (r.w == 0.0f) return r.xyz();
  return r.xyz() / r.w;
}

// Skips the bottom row and the divide, so it matches MultiplyPoint only when that row is 0, 0, 0,
// 1, as TRS makes it.
Vector3 Matrix4::MultiplyPoint3x4(const Vector3& p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out column 3, so translation has no effect; scale still changes the length.
Vector3 Matrix4::MultiplyVector(const Vector3& v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::Inverse() const {
  // Cofactor expansion on the flattened column-major array.
  const float* a = &m[0][0];
  // Flat index i is m[i / 4][i % 4], so a[12] is m[3][0]. The cofactors are stored already
  // transposed.
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along column 0, reusing the cofactors just computed.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4 out;
  // A singular matrix yields a default-constructed Matrix4, with no other sign of failure.
  if (det == 0.0f) return out;
  det = 1.0f / det;
  float* o = &out.m[0][0];
  for (int i = 0; i < 16; ++i) o[i] = inv[i] * det;
  return out;
}

}  // namespace engine
