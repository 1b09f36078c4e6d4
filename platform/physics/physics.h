#pragma once
// Physics: ray casts, gravity and layers of the current engine's physics world.
//
// Ray casts see every enabled collider, triggers included, where its transform is now (pending
// moves are synced first). A length of kInfinity (or the largest float) is unlimited.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/math/scalar.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/ray.h"

namespace engine {

class Rigidbody;
class Transform;

struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;
  Vector3 normal;  // unit surface normal at the point, facing the ray's origin side
  float distance = 0;

  // The collider's body, object and transform; none once the collider is gone.
  Rigidbody* rigidbody() const;
  GameObject* gameObject() const;
  Transform* transform() const;
};

class Physics {
 public:
  // The nearest hit on a layer of the mask within maxDistance.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers);
  // Every hit (one per collider) on a layer of the mask, nearest first, written into `hits`;
  // returns how many were written. Hits beyond the array's size are dropped (the farthest ones).
  static int RaycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance = kInfinity,
                        int layerMask = kAllLayers);

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);

  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);
  // The mask of the named layers; a name no layer has is left out (with a warning).
  static int GetLayerMask(std::initializer_list<std::string_view> names);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
