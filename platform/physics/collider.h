#pragma once
// Colliders: the shapes that meet in the physics world and that ray casts hit.
//
// A collider belongs to the nearest enabled Rigidbody on its object or above it; without one it is
// static. Its shape sits at `center` in the object's local space and is scaled by the object's
// world scale (a sphere by the largest axis). A trigger collider does not block anything; it
// reports bodies entering and leaving it (OnTriggerEnter / OnTriggerExit). Switching a collider
// off, destroying it, or making a trigger solid sends the exits of the volumes it was in.
//
// Contact and trigger calls go to the components of the collider's object and, when its body sits
// on another object, of the body's object too. They happen only when at least one of the two
// colliders has a body; contacts also need one of the bodies to be non-kinematic.
//
// Moving a collider under another body (re-parenting) takes effect when it or the body is next
// switched on.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/vector.h"

namespace engine {

class Rigidbody;
namespace physics_internal {
struct ColliderRecord;
}

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// A collider's shape in world units, as the physics world builds it.
struct ShapeSpec {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 halfExtents;  // box
  float radius = 0;     // sphere, capsule
  float height = 0;     // capsule: full height, ends included
  CapsuleDirection axis = CapsuleDirection::Y;
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);

  // The body this collider belongs to, or none while it is static or switched off.
  Rigidbody* attachedRigidbody() const;

  // The shape for an object of this world scale.
  virtual ShapeSpec Shape(const Vector3& lossyScale) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Rebuilds the shape after a size change.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct ColliderFields;

  Vector3 center_{0, 0, 0};
  bool isTrigger_ = false;
  physics_internal::ColliderRecord* record_ = nullptr;  // set while in the physics world
};

class BoxCollider final : public Collider {
 public:
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);
  ShapeSpec Shape(const Vector3& lossyScale) const override;

 private:
  friend struct ColliderFields;
  Vector3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  ShapeSpec Shape(const Vector3& lossyScale) const override;

 private:
  friend struct ColliderFields;
  float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // Full height along the axis, ends included; never less than the diameter in effect.
  float height() const { return height_; }
  void SetHeight(float height);
  CapsuleDirection direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction);
  ShapeSpec Shape(const Vector3& lossyScale) const override;

 private:
  friend struct ColliderFields;
  float radius_ = 0.5f;
  float height_ = 2;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine

ENGINE_DECLARE_ENUM(engine::CapsuleDirection);
