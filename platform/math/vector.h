/*
 * Defines small value types for points, directions and homogeneous coordinates, with componentwise
 * arithmetic inline and longer operations left to the source file. They default to zero and hold
 * nothing but their floats, so they can be copied and compared freely. Many operations are
 * constexpr; those that take a square root are not. Scalar helpers such as Clamp01 come from the
 * included scalar header.
 */
#pragma once
// 2D, 3D and 4D float vectors. Space is left-handed with y up and +z forward.
#include <cmath>

#include "platform/math/scalar.h"

namespace engine {

// Small enough to be passed by value, unlike Vector3 and Vector4, which are mostly taken by const
// reference.
struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Has no check for s = 0, so callers test the length first, as Normalized and MoveTowards do.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares exactly, without a tolerance: results that differ by one rounding step are unequal,
  // and a NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Skips the root, which is enough for zero tests and for comparing against a squared length.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // Gives the zero vector when the length is 1e-5 or less, so the result isn't guaranteed to have
  // length 1.
  Vector2 Normalized() const;

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  // Clamps t to [0, 1], so the result stays between a and b.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
};
// Lets the scalar stand on the left, as in 2 * v.
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  // There is no range check: an index other than 0 or 1 selects z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit vector in the same direction, or zero for a (near) zero vector.
  Vector3 Normalized() const;

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the arguments negates the result. Cross(Up, Forward) is (1, 0, 0),
  // which is Right; LookRotation relies on this to build its basis.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies component by component: (1, 2, 3) with (2, 2, 0) gives (2, 4, 0).
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  // Extrapolates when t is outside [0, 1]: t = 2 lands as far beyond b as b is from a. Lerp clamps
  // t and then calls this.
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Moves toward target by at most maxDelta; lands exactly on target when within reach.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
  // Critically damped spring toward target. currentVelocity is the caller's damping state.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);
  // Unsigned angle in degrees between two directions.
  static float Angle(const Vector3& from, const Vector3& to);
  // Shortens v to maxLength while keeping its direction; a vector already within the limit comes
  // back unchanged.
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
};
constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

// Homogeneous vector for matrix products: with an affine matrix, w = 1 lets the translation act on
// a point and w = 0 leaves it out for a direction.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

  constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const Vector4&) const = default;
  // Drops w without dividing by it, so a projected point still needs its perspective divide.
  constexpr Vector3 xyz() const { return {x, y, z}; }

  static constexpr float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

}  // namespace engine
