#pragma once
// What a component learns when one of its colliders starts touching another (OnCollisionEnter).
#include <vector>

#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point;     // world position, halfway between the two surfaces
  Vector3 normal;    // unit normal pointing from the other collider toward this one
  float separation;  // distance between the surfaces; negative while they overlap
};

struct Collision {
  Ref<Collider> collider;      // the other collider
  Ref<Rigidbody> rigidbody;    // its body; none for a static collider
  Ref<GameObject> gameObject;  // the other collider's object
  Ref<Collider> thisCollider;  // the receiver's own collider (a body may have several)
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
