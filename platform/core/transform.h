#pragma once
// Transform: position, rotation and scale of a GameObject relative to its parent, and the
// parent / children links of the hierarchy. World values are derived and cached.
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/matrix4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents this transform (nullptr: the top level of its scene). With worldPositionStays the
  // world placement is kept, otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;

  // Local values.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Quaternion::Euler(deg)); }
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  // World values.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& deg) { SetRotation(Quaternion::Euler(deg)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  // World axes. Setting forward keeps the object upright (world up); setting up keeps the
  // heading and setting right keeps the object's up, as far as the new axis allows.
  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  void SetForward(const Vector3& v);
  void SetUp(const Vector3& v);
  void SetRight(const Vector3& v);

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

  void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const Vector3& localEulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(localEulerDeg)); }
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::Up());

  // Set whenever this transform or an ancestor moves; whoever consumes it clears it.
  bool hasChanged = true;

  // Copies the local placement (and, in derived transforms, their layout values) from another.
  virtual void CopyPlacementFrom(const Transform& other);

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void DetachFromParent();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4 localToWorld_;
  mutable bool dirty_ = true;
};

}  // namespace engine

#include "platform/core/game_object.h"
