// Bodies and colliders in the Bullet world: creating, moving between bodies, rebuilding.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/physics/bullet_objects.h"
#include "platform/physics/bullet_world.h"

namespace engine::physics_internal {
namespace {

// Grippy, dead surfaces: a thrown car or block lands without bouncing and stops sliding within a
// second or two.
constexpr float kFriction = 0.6f;
constexpr float kRestitution = 0.0f;
// Below these speeds (units and radians per second) for two seconds a body falls asleep.
constexpr float kLinearSleepSpeed = 0.1f;
constexpr float kAngularSleepSpeed = 0.15f;
constexpr float kMinMass = 1e-4f;
// Bullet needs shapes of some thickness; thinner ones are thickened to this.
constexpr float kMinHalfExtent = 0.0005f;
// Bullet keeps a box's margin inside it; thin boxes get a thinner one.
constexpr float kBoxMargin = 0.04f;

// Sizes are in world units and are raised to kMinHalfExtent, so a flat or zero-scaled collider
// still gets a usable shape. InsertCollider uses the result unchecked, so a new kind needs a case
// here.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeSpec& s) {
  switch (s.kind) {
    case ShapeSpec::Kind::Box: {
      const btVector3 half(std::max(s.halfExtents.x, kMinHalfExtent), std::max(s.halfExtents.y, kMinHalfExtent),
                           std::max(s.halfExtents.z, kMinHalfExtent));
      auto box = std::make_unique<btBoxShape>(half);
      const float thinnest = std::min({half.x(), half.y(), half.z()});
      // Bullet takes the margin out of the box, so the outer size stays the same. Half extents of
      // (1, 0.1, 1) give 0.25 * 0.1 = 0.025; once the thinnest is 0.16 or more, the full 0.04
      // applies.
      box->setMargin(std::min(kBoxMargin, 0.25f * thinnest));
      return box;
    }
    case ShapeSpec::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, kMinHalfExtent));
    case ShapeSpec::Kind::Capsule: {
      const float r = std::max(s.radius, kMinHalfExtent);
      // Bullet wants the length between the cap centres. Height 2 with radius 0.5 leaves 1; height
      // 0.6 with that radius would give -0.4, is held at 0 and yields a sphere.
      const float straight = std::max(0.0f, s.height - 2 * r);
      switch (s.axis) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(r, straight);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
        case CapsuleDirection::Y: break;
      }
      return std::make_unique<btCapsuleShape>(r, straight);
    }
  }
  return nullptr;
}

// Drag in "per second" (the velocity decays like e^(-drag t)) as Bullet's damping fraction.
float DampingOf(float drag) { return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f; }

// The value must be in the vector: erasing at end() is undefined.
template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
  v.erase(std::find(v.begin(), v.end(), value));
}

}  // namespace

// Defined here because the header only forward-declares the Bullet types, and unique_ptr needs
// them complete to delete them. Members are destroyed in reverse order, so a body goes before its
// compound and a collider's object before its shape.
BodyRecord::~BodyRecord() = default;
ColliderRecord::~ColliderRecord() = default;

BodyRecord* BulletWorld::AddBody(Rigidbody& rb) {
  if (!(rb.mass() > 0))
    Debug::LogWarning(Concat("Rigidbody on \"", rb.gameObject().name(), "\": mass ", rb.mass(),
                             " is not positive; it is simulated with a mass of ", kMinMass));
  auto rec = std::make_unique<BodyRecord>();
  rec->world = this;
  rec->rigidbody = &rb;
  rec->compound = std::make_unique<btCompoundShape>();
  // The mass of 1 holds only until ApplySettings, but it must not be 0: this way addRigidBody
  // lists the body as non-static even if it starts out kinematic, and it can turn dynamic later.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, rec->compound.get(), btVector3(1, 1, 1));
  info.m_friction = kFriction;
  info.m_restitution = kRestitution;
  info.m_linearSleepingThreshold = kLinearSleepSpeed;
  info.m_angularSleepingThreshold = kAngularSleepSpeed;
  rec->body = std::make_unique<btRigidBody>(info);
  TagObject(*rec->body, *rec);
  rec->body->setFlags(BT_DISABLE_WORLD_GRAVITY);  // gravity follows the body's own switch
  Transform& t = rb.transform();
  const btTransform pose = MakeTransform(t.position(), t.rotation());
  rec->body->setWorldTransform(pose);
  rec->body->setInterpolationWorldTransform(pose);
  rec->synced = t.localToWorldMatrix();
  world_->addRigidBody(rec->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  ApplySettings(rec.get());
  bodies_.push_back(std::move(rec));
  return bodies_.back().get();
}

// Neighbours are woken first, while the body still has its shape and pose. The erase frees the
// record, so a collider whose `body` still pointed to it would be left dangling.
void BulletWorld::RemoveBody(BodyRecord* body) {
  WakeBodiesNear(*body->body);
  world_->removeRigidBody(body->body.get());
  const auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& b) { return b.get() == body; });
  bodies_.erase(it);
}

ColliderRecord* BulletWorld::AddCollider(Collider& c, uint32_t serial, BodyRecord* owner) {
  auto rec = std::make_unique<ColliderRecord>();
  rec->world = this;
  rec->collider = &c;
  rec->serial = serial;
  rec->layer = LayerTable::Index(c.gameObject().layer());
  rec->body = owner;
  if (owner) owner->colliders.push_back(rec.get());
  InsertCollider(*rec);
  if (owner) RebuildCompound(*owner);
  colliders_.push_back(std::move(rec));
  return colliders_.back().get();
}

void BulletWorld::RemoveCollider(ColliderRecord* rec) {
  ExtractCollider(*rec);
  if (BodyRecord* b = rec->body) {
    // Must come before the rebuild: ExtractCollider has freed this record's shape, and
    // RebuildCompound adds the shape of each solid collider in the list.
    EraseValue(b->colliders, rec);
    RebuildCompound(*b);
  }
  const auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& c) { return c.get() == rec; });
  colliders_.erase(it);
}

// Extracting and inserting both depend on rec->body, so it keeps the old owner until the collider
// is out and gets the new one before the collider goes back in.
void BulletWorld::SetOwner(ColliderRecord* rec, BodyRecord* owner) {
  if (rec->body == owner) return;
  ExtractCollider(*rec);
  if (BodyRecord* old = rec->body) {
    EraseValue(old->colliders, rec);
    RebuildCompound(*old);
  }
  rec->body = owner;
  if (owner) owner->colliders.push_back(rec);
  InsertCollider(*rec);
  if (owner) RebuildCompound(*owner);
}

void BulletWorld::RebuildCollider(ColliderRecord* rec) {
  ExtractCollider(*rec);
  InsertCollider(*rec);
  if (rec->body) RebuildCompound(*rec->body);
}

// Reads the settings afresh from the Rigidbody, so it can be repeated, but not without effect: a
// dynamic body is woken and a kinematic one loses its velocity. RebuildCompound and SetGravity
// also come through here.
void BulletWorld::ApplySettings(BodyRecord* b) {
  const Rigidbody& rb = *b->rigidbody;
  btRigidBody& body = *b->body;
  // Bullet scales velocity by (1 - damping)^dt. Drag 2 gives a damping of 1 - e^-2 = 0.865, and a
  // step of 0.02 s then keeps 0.135^0.02 = 0.961 of the speed, which is e^(-2 * 0.02).
  body.setDamping(DampingOf(rb.drag()), DampingOf(rb.angularDrag()));
  if (rb.isKinematic()) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // Bullet marks a body of no mass static; this one is kinematic, moved by code.
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    const float mass = std::max(rb.mass(), kMinMass);
    btVector3 inertia(0, 0, 0);
    if (b->compound->getNumChildShapes() > 0) b->compound->calculateLocalInertia(mass, inertia);
    // A body without solid colliders turns like a unit cube.
    if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0)) inertia = btVector3(1, 1, 1) * (mass / 6);
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(mass, inertia);
    body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  // World gravity is switched off for the body (AddBody), so this is its only pull, and SetGravity
  // has to reapply the settings of each body.
  body.setGravity(rb.useGravity() && !rb.isKinematic() ? ToBullet(gravity_) : btVector3(0, 0, 0));
}

// Only for a collider with a body. The offset is in world units along the body's axes, since a
// Bullet pose has no scale: a center of (0, 0.5, 0) on the body's own object at scale 2 gives p =
// (0, 1, 0).
void BulletWorld::LocalPlacement(const ColliderRecord& rec, Vector3& p, Quaternion& q) const {
  const Transform& bt = rec.body->rigidbody->transform();
  const Transform& ct = rec.collider->transform();
  if (&bt == &ct) {
    // Exact for the common case of a collider on the body's own object.
    p = Vector3::Scale(ct.lossyScale(), rec.collider->center());
    q = Quaternion::Identity();
    return;
  }
  const Quaternion inverse = Quaternion::Inverse(bt.rotation());
  p = inverse * (ct.TransformPoint(rec.collider->center()) - bt.position());
  q = (inverse * ct.rotation()).Normalized();
}

Matrix4 BulletWorld::PlacementInBody(const ColliderRecord& rec) const {
  // Built from the local placements alone, so that it stays bit for bit the same while only the
  // body moves.
  Matrix4 m;
  // Climbs from the collider, putting each parent's matrix on the left, and stops short of the
  // body's object. If the collider is no longer below that object, the walk ends at the root.
  for (const Transform* t = &rec.collider->transform(); t && t != &rec.body->rigidbody->transform(); t = t->parent())
    m = Matrix4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
  return m;
}

void BulletWorld::PlaceCollider(ColliderRecord& rec) {
  btCollisionObject& object = *rec.object;
  if (rec.body) {
    object.setWorldTransform(rec.body->body->getWorldTransform() * MakeTransform(rec.localPosition, rec.localRotation));
  } else {
    const Transform& t = rec.collider->transform();
    object.setWorldTransform(MakeTransform(t.TransformPoint(rec.collider->center()), t.rotation()));
    // Only for static colliders: with a body, `synced` holds PlacementInBody, which SyncBody
    // compares against.
    rec.synced = t.localToWorldMatrix();
  }
  if (object.getBroadphaseHandle()) world_->updateSingleAabb(&object);
}

void BulletWorld::PlaceBodyTriggers(BodyRecord& b) {
  for (ColliderRecord* c : b.colliders)
    if (c->object) PlaceCollider(*c);
}

// The compound only refers to the shapes; the records own them, and each solid collider in the
// list must have one by now. The settings come after the children because the inertia is computed
// from them.
void BulletWorld::RebuildCompound(BodyRecord& b) {
  btCompoundShape& compound = *b.compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  for (ColliderRecord* c : b.colliders)
    if (!c->trigger) compound.addChildShape(MakeTransform(c->localPosition, c->localRotation), c->shape.get());
  ApplySettings(&b);  // the mass spreads over the new shape
  world_->updateSingleAabb(b.body.get());
}

// Builds the shape from the collider's current settings. For a solid collider of a body it returns
// early, and the caller must then run RebuildCompound; static colliders and triggers get an object
// of their own.
void BulletWorld::InsertCollider(ColliderRecord& rec) {
  const Transform& t = rec.collider->transform();
  rec.scale = t.lossyScale();
  rec.trigger = rec.collider->isTrigger();
  rec.shape = MakeShape(rec.collider->Shape(rec.scale));
  rec.shape->setUserPointer(&rec);
  if (rec.body) {
    LocalPlacement(rec, rec.localPosition, rec.localRotation);
    rec.synced = PlacementInBody(rec);
    if (!rec.trigger) return;  // a part of the body's shape (RebuildCompound)
  }

  rec.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *rec.object;
  object.setCollisionShape(rec.shape.get());
  object.setFriction(kFriction);
  object.setRestitution(kRestitution);
  TagObject(object, rec);
  int flags = rec.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  // Static objects count as asleep, so that their bounds are updated only when they move; a
  // body's trigger follows the body every step.
  object.forceActivationState(rec.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  // Placed before it is added, so that it enters the broadphase with its real bounds.
  PlaceCollider(rec);
  world_->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  if (!rec.body) WakeBodiesNear(object);
}

// Undoes InsertCollider, going by what exists and not by the collider's trigger flag, which may
// have changed since. rec.body must still be the owner it was inserted with. The object or
// compound lets go of the shape before it is freed.
void BulletWorld::ExtractCollider(ColliderRecord& rec) {
  if (rec.object) {
    if (!rec.body) WakeBodiesNear(*rec.object);
    world_->removeCollisionObject(rec.object.get());
    rec.object.reset();
  } else if (rec.body && rec.shape) {
    rec.body->compound->removeChildShape(rec.shape.get());
  }
  rec.shape.reset();
}

// A sleeping body would not notice that its support moved or went away. Bounding boxes are
// compared with a padding of 0.05: over a floor that ends at height 1, a crate whose bounds start
// at 1.03 wakes, one at 1.06 does not.
void BulletWorld::WakeBodiesNear(const btCollisionObject& object) {
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  const btVector3 pad(0.05f, 0.05f, 0.05f);
  min -= pad;
  max += pad;
  for (const auto& b : bodies_) {
    if (b->rigidbody->isKinematic() || b->body.get() == &object) continue;
    btVector3 bodyMin, bodyMax;
    b->body->getAabb(bodyMin, bodyMax);
    if (TestAabbAgainstAabb2(min, max, bodyMin, bodyMax)) b->body->activate(true);
  }
}

}  // namespace engine::physics_internal
