/*
 * Forwards the static calls to the current engine's physics world, which is looked up on each call
 * and not cached here. Layer calls go on to that world's layer table, and a hit finds its body,
 * object and transform through its collider reference when asked.
 */
#include "platform/physics/physics.h"

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return PhysicsWorld::Current().Raycast(ray, hit, maxDistance, layerMask);
}

int Physics::RaycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask) {
  return PhysicsWorld::Current().RaycastAll(ray, hits, maxDistance, layerMask);
}

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Current().SetGravity(g); }

int Physics::NameToLayer(std::string_view name) { return PhysicsWorld::Current().layers().NameToLayer(name); }

const std::string& Physics::LayerToName(int layer) { return PhysicsWorld::Current().layers().LayerToName(layer); }

void Physics::SetLayerName(int layer, std::string name) {
  PhysicsWorld::Current().layers().SetLayerName(layer, std::move(name));
}

// Bits are gathered unsigned because layer 31 uses the top bit; the cast then gives a negative int
// with the same bits. Names on layers 0 and 3 give 1 | 8 = 9, and an empty list gives 0.
int Physics::GetLayerMask(std::initializer_list<std::string_view> names) {
  const LayerTable& layers = PhysicsWorld::Current().layers();
  uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = layers.NameToLayer(name);
    // Must come before Bit, which maps -1 to layer 0 and would quietly add that layer to the mask.
    if (layer < 0) {
      Debug::LogWarning("layer mask: no layer is named \"" + std::string(name) + "\"");
      continue;
    }
    mask |= LayerTable::Bit(layer);
  }
  return static_cast<int>(mask);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The table stores which pairs do collide, so the flag is inverted here and again in the getter
  // below.
  PhysicsWorld::Current().layers().SetCollision(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return !PhysicsWorld::Current().layers().Collide(a, b); }

}  // namespace engine
