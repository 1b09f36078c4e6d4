// State of one body: velocities, pose, forces, sleep.
#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_objects.h"
#include "platform/physics/bullet_world.h"

namespace engine::physics_internal {

Vector3 BulletWorld::Velocity(const BodyRecord& b) const { return FromBullet(b.body->getLinearVelocity()); }

void BulletWorld::SetVelocity(BodyRecord& b, const Vector3& v) {
  // Kinematic bodies ignore velocity writes, here and in SetAngularVelocity.
  if (b.rigidbody->isKinematic()) return;
  b.body->setLinearVelocity(ToBullet(v));
  // Bullet doesn't move a sleeping body, so a new velocity would have no effect until something
  // woke it.
  b.body->activate(true);
}

Vector3 BulletWorld::AngularVelocity(const BodyRecord& b) const { return FromBullet(b.body->getAngularVelocity()); }

// Takes radians per second, unlike the math types, whose angles are in degrees.
void BulletWorld::SetAngularVelocity(BodyRecord& b, const Vector3& radiansPerSecond) {
  if (b.rigidbody->isKinematic()) return;
  b.body->setAngularVelocity(ToBullet(radiansPerSecond));
  b.body->activate(true);
}

void BulletWorld::Pose(const BodyRecord& b, Vector3& p, Quaternion& q) const {
  const Transform& t = b.rigidbody->transform();
  // A mismatch means the transform was moved after the last sync, so it is newer than Bullet's
  // pose and wins.
  if (!SameMatrix(t.localToWorldMatrix(), b.synced)) {
    p = t.position();
    q = t.rotation();
    return;
  }
  const btTransform& pose = b.body->getWorldTransform();
  p = FromBullet(pose.getOrigin());
  q = FromBullet(pose.getRotation());
}

// A null p or q keeps that part of the current pose. Bullet's body and the engine transform are
// both written, so they agree afterwards.
void BulletWorld::Teleport(BodyRecord& b, const Vector3* p, const Quaternion* q) {
  Vector3 position;
  Quaternion rotation;
  Pose(b, position, rotation);
  if (p) position = *p;
  if (q) rotation = q->Normalized();
  const btTransform pose = MakeTransform(position, rotation);
  NotePlacement(b);
  b.body->setWorldTransform(pose);
  // Without this Bullet would still interpolate from the old place.
  b.body->setInterpolationWorldTransform(pose);
  b.body->activate(true);
  Transform& t = b.rigidbody->transform();
  t.SetPositionAndRotation(position, rotation);
  // Must follow the transform write; otherwise Pose would take this move for a later outside
  // change.
  b.synced = t.localToWorldMatrix();
  PlaceBodyTriggers(b);
}

void BulletWorld::ApplyForce(BodyRecord& b, const Vector3& force, const Vector3* at, ForceMode mode) {
  if (b.rigidbody->isKinematic()) return;
  btRigidBody& body = *b.body;
  // Bullet stores the inverse mass, with 0 for an immovable body.
  const btScalar mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
  btVector3 f = ToBullet(force);
  // Cancels Bullet's division by mass: for mass 2, an acceleration of 3 becomes a force of 6.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass;
  // Bullet wants the offset from the center of mass; without a point the arm is zero and no torque
  // arises.
  const btVector3 arm = at ? ToBullet(*at) - body.getCenterOfMassPosition() : btVector3(0, 0, 0);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    body.applyForce(f, arm);  // accumulated until the next step, then cleared
  } else {
    // Changes the velocity at once instead of waiting for the step.
    body.applyImpulse(f, arm);
  }
  body.activate(true);
}

bool BulletWorld::SolidBounds(const BodyRecord& b, Vector3& min, Vector3& max) const {
  // With no child shapes there are no bounds to report, and min and max stay untouched.
  if (b.compound->getNumChildShapes() == 0) return false;
  btVector3 lo, hi;
  b.body->getAabb(lo, hi);
  min = FromBullet(lo);
  max = FromBullet(hi);
  return true;
}

bool BulletWorld::IsSleeping(const BodyRecord& b) const {
  // A kinematic body never counts as asleep.
  return !b.rigidbody->isKinematic() && b.body->getActivationState() == ISLAND_SLEEPING;
}

void BulletWorld::WakeUp(BodyRecord& b) {
  if (!b.rigidbody->isKinematic()) b.body->activate(true);
}

}  // namespace engine::physics_internal
