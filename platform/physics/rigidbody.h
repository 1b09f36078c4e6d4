#pragma once
// Rigidbody: puts its object under the physics simulation.
//
// The body's shape is made of the colliders on its object and on child objects that have no body
// of their own. Its frame is the object's origin: forces without a point act there, and the mass
// is spread like a solid block filling the colliders' bounds.
//
// Sync with the transform: before each physics step, a transform moved by code teleports its body
// (velocities are kept); after the step, a non-kinematic body writes its pose back into the
// transform. A kinematic body is moved only by code (teleports, with no velocity of its own);
// forces and contacts do not move it, while it still pushes the bodies it overlaps and meets
// trigger volumes.
//
// Force modes: Force (continuous, in newtons) and Acceleration (continuous, mass ignored) act over
// the next physics step and are then cleared; Impulse and VelocityChange change the velocity at
// once. Forces on a kinematic body, or on a body whose object is inactive, are ignored.
#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace engine {

namespace physics_internal {
struct BodyRecord;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  // Authored settings. Mass must be positive; drags are per second (0: none).
  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  // Switching to kinematic stops the body; switching back starts it at rest.
  void SetKinematic(bool kinematic);

  // World velocity in units per second; zero while kinematic or not simulated.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  // World angular velocity in degrees per second about each axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& degreesPerSecond);

  // The body's pose (its transform's, when code moved that since the last step). Setting it
  // teleports the body and its transform at once, also a non-kinematic body that code places
  // every frame; velocities are kept.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  // A blast at `centre`: pushes the body away from a point `upwardsModifier` below the centre
  // (so a positive modifier also lifts it), at the point of the body's bounds nearest the centre.
  // Full strength at the centre, fading linearly to nothing at `radius` (measured to the body's
  // bounds); nothing beyond it or when the radius is not positive.
  void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // A body at rest for a while sleeps until something moves it.
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct RigidbodyFields;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  physics_internal::BodyRecord* record_ = nullptr;  // set while simulated
};

}  // namespace engine
