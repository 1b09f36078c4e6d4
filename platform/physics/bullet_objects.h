#pragma once
// Private to platform/physics: how Bullet objects and shapes point back at the records, and
// conversions between the engine's math types and Bullet's. Included only by .cpp files that
// include Bullet; the Bullet types are only named here.
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/physics/bullet_world.h"

class btQuaternion;
class btTransform;
class btVector3;

namespace engine::physics_internal {

// A body's Bullet object carries its BodyRecord, every other object its ColliderRecord, and every
// collider's shape its ColliderRecord.
void TagObject(btCollisionObject& object, BodyRecord& body);
void TagObject(btCollisionObject& object, ColliderRecord& collider);
// The body the object belongs to, or none for a static collider.
BodyRecord* BodyOf(const btCollisionObject& object);
// The collider with an object of its own (static colliders and triggers of a body); none for a
// body's object.
ColliderRecord* OwnColliderOf(const btCollisionObject& object);
// The collider behind a contact point or ray hit: childIndex picks the part of a body's shape.
ColliderRecord* ColliderOf(const btCollisionObject& object, int childIndex);

// Bit for bit: whether code moved a transform since the physics world last wrote or read it.
bool SameMatrix(const Matrix4& a, const Matrix4& b);

btVector3 ToBullet(const Vector3& v);
btQuaternion ToBullet(const Quaternion& q);
Vector3 FromBullet(const btVector3& v);
Quaternion FromBullet(const btQuaternion& q);
btTransform MakeTransform(const Vector3& p, const Quaternion& q);

}  // namespace engine::physics_internal
