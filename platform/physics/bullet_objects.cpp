/*
 * Links Bullet's collision objects and shapes to the engine's records and converts math types
 * between the two. TagObject stores a record's address with an index naming its type, and the
 * lookups check that index before casting the untyped pointer back. An object with another index
 * resolves to null.
 */
#include <btBulletDynamicsCommon.h>

#include <cstring>

#include "platform/physics/bullet_objects.h"

namespace engine::physics_internal {
namespace {

enum ObjectTag { kUntagged = 0, kBodyObject = 1, kColliderObject = 2 };

}  // namespace

// Keeps the address, not a copy, so the record must not move or die while the object can still be
// looked up.
void TagObject(btCollisionObject& object, BodyRecord& body) {
  object.setUserIndex(kBodyObject);
  object.setUserPointer(&body);
}

void TagObject(btCollisionObject& object, ColliderRecord& collider) {
  object.setUserIndex(kColliderObject);
  object.setUserPointer(&collider);
}

BodyRecord* BodyOf(const btCollisionObject& object) {
  switch (object.getUserIndex()) {
    case kBodyObject: return static_cast<BodyRecord*>(object.getUserPointer());
    case kColliderObject: return static_cast<ColliderRecord*>(object.getUserPointer())->body;
    default: return nullptr;
  }
}

ColliderRecord* OwnColliderOf(const btCollisionObject& object) {
  return object.getUserIndex() == kColliderObject ? static_cast<ColliderRecord*>(object.getUserPointer()) : nullptr;
}

ColliderRecord* ColliderOf(const btCollisionObject& object, int childIndex) {
  if (object.getUserIndex() != kBodyObject) return OwnColliderOf(object);
  // The cast requires every object tagged as a body to have a compound shape.
  const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
  // Covers callers without a part index, such as a ray hit that passes -1.
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
  return static_cast<ColliderRecord*>(compound->getChildShape(childIndex)->getUserPointer());
}

// Stricter than comparing floats: 0.0 and -0.0 differ, while identical NaN bits match.
bool SameMatrix(const Matrix4& a, const Matrix4& b) { return std::memcmp(&a, &b, sizeof(Matrix4)) == 0; }

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
// btTransform takes the rotation first, the reverse of this function's order.
btTransform MakeTransform(const Vector3& p, const Quaternion& q) { return btTransform(ToBullet(q), ToBullet(p)); }

}  // namespace engine::physics_internal
