/*
 * Holds a body's settings and reaches the simulation through record_, which the physics world sets
 * when the body is added and clears when it is removed. Setters store a setting first and pass it
 * on only if there is a record. Without one, pose calls use the transform, velocities read as
 * zero, and velocity changes and forces do nothing.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/core/type_registry.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_world.h"

namespace engine {

// A friend of Rigidbody, which lets it name the private members for the component's field table.
struct RigidbodyFields {
  static void Describe(FieldTableFor<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass_);
    t.Field("drag", &Rigidbody::drag_);
    t.Field("angularDrag", &Rigidbody::angularDrag_);
    t.Field("useGravity", &Rigidbody::useGravity_);
    t.Field("isKinematic", &Rigidbody::isKinematic_);
  }
};

ENGINE_COMPONENT(Rigidbody, "Rigidbody") { RigidbodyFields::Describe(t); }

Rigidbody::~Rigidbody() {
  // Normally gone from the world already (OnDisable); this keeps the world from pointing here.
  if (!record_) return;
  // The engine or its physics world may be absent when a body is destroyed, so both lookups are
  // tested; if either is missing there is nothing to unregister from.
  if (Engine* engine = Engine::CurrentOrNull())
    if (PhysicsWorld* world = engine->FindModule<PhysicsWorld>()) world->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (record_) PhysicsWorld::Current().RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
  // The negated test refuses NaN as well as zero and negative masses, and the old mass stays in
  // force.
  if (!(mass > 0)) {
    Debug::LogWarning(Concat("Rigidbody on \"", gameObject().name(), "\": mass ", mass, " refused, it must be positive"));
    return;
  }
  mass_ = mass;
  if (record_) record_->world->ApplySettings(record_);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  if (record_) record_->world->ApplySettings(record_);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (record_) record_->world->ApplySettings(record_);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (record_) record_->world->ApplySettings(record_);
}

void Rigidbody::SetKinematic(bool kinematic) {
  // Repeating the current value returns early, so the settings are not applied again to a body in
  // motion.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (record_) record_->world->ApplySettings(record_);
}

Vector3 Rigidbody::velocity() const { return record_ ? record_->world->Velocity(*record_) : Vector3::Zero(); }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (record_) record_->world->SetVelocity(*record_, v);
}

Vector3 Rigidbody::angularVelocity() const {
  // The simulation side uses radians and callers use degrees, so values are converted here and
  // back in the setter: 180 degrees per second is passed on as about 3.14.
  return record_ ? record_->world->AngularVelocity(*record_) * kRad2Deg : Vector3::Zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& degreesPerSecond) {
  if (record_) record_->world->SetAngularVelocity(*record_, degreesPerSecond * kDeg2Rad);
}

Vector3 Rigidbody::position() const {
  if (!record_) return transform().position();
  Vector3 p;
  Quaternion q;
  record_->world->Pose(*record_, p, q);
  return p;
}

Quaternion Rigidbody::rotation() const {
  if (!record_) return transform().rotation();
  Vector3 p;
  Quaternion q;
  record_->world->Pose(*record_, p, q);
  return q;
}

void Rigidbody::SetPosition(const Vector3& p) {
  if (record_) {
    // The null rotation limits the teleport to the position; SetRotation does the reverse.
    record_->world->Teleport(*record_, &p, nullptr);
  } else {
    transform().SetPosition(p);
  }
}

void Rigidbody::SetRotation(const Quaternion& q) {
  if (record_) {
    record_->world->Teleport(*record_, nullptr, &q);
  } else {
    transform().SetRotation(q);
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // With a null point the force acts at the body's origin.
  if (record_) record_->world->ApplyForce(*record_, force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
  if (record_) record_->world->ApplyForce(*record_, force, &worldPoint, mode);
}

// Scales the force by 1 - distance / radius: force 100, radius 10 and distance 4 give a push of
// 60. The direction is taken from the body's origin but the push is applied at the nearest point,
// so the blast can also turn the body.
void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!record_ || isKinematic_ || !(radius > 0)) return;
  const Vector3 origin = position();
  // The blast reaches the body at the point of its bounds nearest the centre.
  Vector3 nearest = origin;
  // If SolidBounds returns false, the origin stays in use as the nearest point.
  Vector3 lo, hi;
  if (record_->world->SolidBounds(*record_, lo, hi))
    nearest = {Clamp(centre.x, lo.x, hi.x), Clamp(centre.y, lo.y, hi.y), Clamp(centre.z, lo.z, hi.z)};
  // A centre inside the bounds clamps to itself, giving distance 0 and the full force.
  const float distance = Vector3::Distance(nearest, centre);
  if (distance >= radius) return;
  // Pushing away from a point below the centre tilts the push upward.
  Vector3 direction = (origin - (centre - Vector3::Up() * upwardsModifier)).Normalized();
  // The direction is zero when the lowered centre coincides with the origin, which leaves no way
  // to push, so up is chosen.
  if (direction == Vector3::Zero()) direction = Vector3::Up();
  const Vector3 push = direction * (force * (1.0f - distance / radius));
  record_->world->ApplyForce(*record_, push, &nearest, mode);
}

// A body without a record counts as not sleeping.
bool Rigidbody::IsSleeping() const { return record_ && record_->world->IsSleeping(*record_); }

void Rigidbody::WakeUp() {
  if (record_) record_->world->WakeUp(*record_);
}

}  // namespace engine
