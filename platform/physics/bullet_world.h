#pragma once
// Private to platform/physics: the Bullet world behind the physics module, and the records that
// tie bodies and colliders to their Bullet objects. Bullet types are only named here; the .cpp
// files that use them include Bullet.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/matrix4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine::physics_internal {

class BulletWorld;
struct ColliderRecord;
struct HeldPlacement;

struct BodyRecord {
  ~BodyRecord();
  BulletWorld* world = nullptr;
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;  // the solid colliders
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRecord*> colliders;  // solid and trigger colliders of this body
  Matrix4 synced;                          // the transform's matrix at the last sync
  bool awakeAtLastPull = true;
  // A dynamic body that code placed since the last step, and where it was before: the step sees
  // it moving there (see Simulate).
  bool placed = false;
  Vector3 placedFrom;
};

struct ColliderRecord {
  ~ColliderRecord();
  BulletWorld* world = nullptr;
  Collider* collider = nullptr;
  uint32_t serial = 0;         // registration order, for reproducible pair order
  BodyRecord* body = nullptr;  // none: static
  bool trigger = false;
  int layer = 0;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers of a body
  // At the last sync, for a static collider: its transform's matrix; for a collider of a body: its
  // placement in the body's object (PlacementInBody).
  Matrix4 synced;
  Vector3 scale{1, 1, 1};                     // world scale the shape was built for
  Vector3 localPosition;                      // placement in the body's frame (colliders of a body)
  Quaternion localRotation;
};

// A hit before it is turned into a RaycastHit.
struct RawHit {
  ColliderRecord* record = nullptr;
  float distance = 0;
  Vector3 point;
  Vector3 normal;
};

class BulletWorld {
 public:
  explicit BulletWorld(const LayerTable& layers);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  const LayerTable& layers() const { return layers_; }

  // Bodies and colliders. A collider is static when its owner is none.
  BodyRecord* AddBody(Rigidbody& rb);
  void RemoveBody(BodyRecord* body);  // its colliders must have left it
  ColliderRecord* AddCollider(Collider& c, uint32_t serial, BodyRecord* owner);
  void RemoveCollider(ColliderRecord* rec);
  void SetOwner(ColliderRecord* rec, BodyRecord* owner);
  // After a change of shape, centre or trigger flag.
  void RebuildCollider(ColliderRecord* rec);
  // After a change of mass, drags, gravity use or the kinematic flag.
  void ApplySettings(BodyRecord* body);
  void SetGravity(const Vector3& g);
  Vector3 gravity() const { return gravity_; }

  // Pushes what code moved into the world: transforms, world scales and layers.
  void SyncTransforms();
  // Brings the bounds of moving objects up to date for queries between steps.
  void RefreshBounds();
  void Simulate(float dt);
  // Writes the poses of moving bodies into their transforms.
  void PullPoses();
  // The pairs touching now, ordered by serial; normals point toward the first collider.
  void GatherTouches(std::vector<Touch>& touches, std::vector<ContactPoint>& points) const;

  // Hits of a ray (direction of unit length) within maxDistance on layers of the mask: every hit,
  // or only the nearest when `nearestOnly`.
  void Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask, bool nearestOnly,
               std::vector<RawHit>& out) const;

  // Body state.
  Vector3 Velocity(const BodyRecord& b) const;
  void SetVelocity(BodyRecord& b, const Vector3& v);
  Vector3 AngularVelocity(const BodyRecord& b) const;  // radians per second
  void SetAngularVelocity(BodyRecord& b, const Vector3& radiansPerSecond);
  // Where the body is: its simulated pose, or its transform's if code moved that since.
  void Pose(const BodyRecord& b, Vector3& p, Quaternion& q) const;
  // Teleports the body and its transform; a null part stays where it is. Velocities are kept.
  void Teleport(BodyRecord& b, const Vector3* p, const Quaternion* q);
  // `at` is a world point, or nullptr for the body's origin.
  void ApplyForce(BodyRecord& b, const Vector3& force, const Vector3* at, ForceMode mode);
  // World bounds of the body's solid colliders; false when it has none.
  bool SolidBounds(const BodyRecord& b, Vector3& min, Vector3& max) const;
  bool IsSleeping(const BodyRecord& b) const;
  void WakeUp(BodyRecord& b);

 private:
  // The collider's placement in its body's frame, from the transforms.
  void LocalPlacement(const ColliderRecord& rec, Vector3& p, Quaternion& q) const;
  // The product of the local matrices from the collider's object up to its body's object.
  Matrix4 PlacementInBody(const ColliderRecord& rec) const;
  void PlaceCollider(ColliderRecord& rec);
  void PlaceBodyTriggers(BodyRecord& b);
  // Remembers where a dynamic body was before code places it (once per step).
  static void NotePlacement(BodyRecord& b);
  void RebuildCompound(BodyRecord& b);
  void InsertCollider(ColliderRecord& rec);
  void ExtractCollider(ColliderRecord& rec);
  void WakeBodiesNear(const btCollisionObject& object);
  void SyncBody(BodyRecord& b);
  void SyncStatic(ColliderRecord& rec);

  const LayerTable& layers_;
  Vector3 gravity_{0, -9.81f, 0};
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::vector<HeldPlacement> placed_;  // bodies placed by code, held during a step (kept to reuse its memory)
  // Registration order; iterating these (never a hash of pointers) keeps runs reproducible.
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
};

}  // namespace engine::physics_internal
