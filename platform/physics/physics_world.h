#pragma once
// PhysicsWorld: the engine module that simulates bodies and colliders. It is created on first use
// and steps in the engine's FixedStep phase: sync what code moved, simulate one fixed step, write
// moving bodies back into their transforms, then send the step's trigger exits, then its trigger
// enters and contact begins. Game code reaches it through Physics and the components.
#include <memory>
#include <span>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collision.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"

namespace engine {

namespace physics_internal {
class BulletWorld;
class ContactTracker;
struct PhysicsEvent;
struct RawHit;
struct Touch;
}  // namespace physics_internal

class PhysicsWorld : public EngineModule {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  static PhysicsWorld& Current();

  // One physics step of dt seconds (the FixedStep hook calls this).
  void Step(float dt);
  // Pushes transforms moved by code into the simulation (Step and ray casts do this first).
  void SyncTransforms();

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);
  int RaycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask);

  LayerTable& layers() { return layers_; }
  Vector3 gravity() const;
  void SetGravity(const Vector3& g);

 private:
  friend class Rigidbody;
  friend class Collider;

  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  // After a change of the collider's shape, centre or trigger flag.
  void ColliderChanged(Collider& c, bool triggerChanged);
  // The nearest simulated body on the collider's object or above it.
  static Rigidbody* NearestBody(const Collider& c);
  // Exits of a collider leaving the world or changing kind.
  void SendExits(std::vector<physics_internal::PhysicsEvent> exits);
  void Deliver(const std::vector<physics_internal::PhysicsEvent>& events);

  Engine& engine_;
  Engine::HookId hook_ = 0;
  LayerTable layers_;
  std::unique_ptr<physics_internal::BulletWorld> bullet_;
  std::unique_ptr<physics_internal::ContactTracker> tracker_;
  uint32_t nextSerial_ = 1;
  int deliveryDepth_ = 0;
  std::vector<physics_internal::PhysicsEvent> deferredExits_;
  // Filled anew each step; members so that their memory is reused.
  std::vector<physics_internal::PhysicsEvent> events_;
  std::vector<physics_internal::Touch> touches_;
  std::vector<ContactPoint> points_;
  std::vector<physics_internal::RawHit> rawHits_;
};

}  // namespace engine
