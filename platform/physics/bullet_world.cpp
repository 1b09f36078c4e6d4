// The Bullet world: set-up, the pair rules, syncing transforms and stepping.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_objects.h"
#include "platform/physics/bullet_world.h"

namespace engine::physics_internal {

struct HeldPlacement {
  BodyRecord* body;
  btTransform pose;
  btVector3 velocity;
};

namespace {

// Surface values of two objects are averaged, so that a value set on both holds as written.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Pairs that can never matter are kept out of the broadphase: two static colliders, and two
// colliders of the same body.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const BodyRecord* a = BodyOf(*static_cast<const btCollisionObject*>(p0->m_clientObject));
    const BodyRecord* b = BodyOf(*static_cast<const btCollisionObject*>(p1->m_clientObject));
    return (a || b) && a != b;
  }
};

// The rules that can change from step to step: layers, kinematic flags. Compound shapes are
// checked child by child (ChildShapesMayTouch).
bool PairMayInteract(const btCollisionObject& a, const btCollisionObject& b) {
  const BodyRecord* bodyA = BodyOf(a);
  const BodyRecord* bodyB = BodyOf(b);
  if ((!bodyA && !bodyB) || bodyA == bodyB) return false;
  const ColliderRecord* ca = OwnColliderOf(a);
  const ColliderRecord* cb = OwnColliderOf(b);
  const bool trigger = (ca && ca->trigger) || (cb && cb->trigger);
  if (!trigger) {
    const bool dynamicA = bodyA && !bodyA->rigidbody->isKinematic();
    const bool dynamicB = bodyB && !bodyB->rigidbody->isKinematic();
    if (!dynamicA && !dynamicB) return false;  // nothing would respond to the contact
  }
  if (ca && cb) return ca->world->layers().Collide(ca->layer, cb->layer);
  return true;
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!PairMayInteract(a, b)) {
    // Drop what the pair found earlier, so that no stale contact keeps pushing.
    if (pair.m_algorithm) {
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool ChildShapesMayTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
  const auto* a = static_cast<const ColliderRecord*>(s0->getUserPointer());
  const auto* b = static_cast<const ColliderRecord*>(s1->getUserPointer());
  return !a || !b || a->world->layers().Collide(a->layer, b->layer);
}

// Bodies here never use continuous collision, so the world's look-ahead for fast bodies finds
// nothing; it still integrated every body a second time each step to find that out.
class DiscreteWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
  }
};

// Units per second above which a body's placement by code counts as a jump, not a motion.
constexpr float kMaxPlacementSpeed = 25;

}  // namespace

BulletWorld::BulletWorld(const LayerTable& layers) : layers_(layers) {
  // Process-wide hooks of Bullet; every world sets the same functions.
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  gCompoundChildShapePairCallback = &ChildShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;

  // Bullet's default pools hold 4096 contact manifolds and pair algorithms (4 MB) for a world
  // that uses a few dozen; pairs beyond the pools are allocated one by one.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 256;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  dispatcher_->setNearCallback(&NearCallback);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<DiscreteWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBullet(gravity_));
  // Static colliders get their bounds updated when they move, not every step.
  world_->setForceUpdateAllAabbs(false);
  pairFilter_ = std::make_unique<PairFilter>();
  world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  // The solver stops iterating once its corrections are this small (squared impulses summed):
  // bodies at rest settle in a few iterations, a pile still gets all ten.
  world_->getSolverInfo().m_leastSquaresResidualThreshold = 1e-5f;
}

BulletWorld::~BulletWorld() {
  // Records hold objects that are still in the world; take them out before it goes.
  while (!colliders_.empty()) RemoveCollider(colliders_.back().get());
  while (!bodies_.empty()) RemoveBody(bodies_.back().get());
}

void BulletWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  world_->setGravity(ToBullet(g));
  for (const auto& b : bodies_) ApplySettings(b.get());
}

void BulletWorld::NotePlacement(BodyRecord& b) {
  if (b.placed || b.rigidbody->isKinematic()) return;
  b.placed = true;
  b.placedFrom = FromBullet(b.body->getWorldTransform().getOrigin());
}

void BulletWorld::Simulate(float dt) {
  if (dt <= 0) return;
  // A dynamic body that code placed (a vehicle driven along its route) meets the others in this
  // step with the speed of its placement, so that what it drives into is shoved along, not sunk
  // into; then it stays where the code put it, with its own velocity. A jump faster than
  // kMaxPlacementSpeed is a plain teleport.
  placed_.clear();
  for (const auto& rec : bodies_) {
    BodyRecord& b = *rec;
    if (!b.placed) continue;
    b.placed = false;
    if (b.rigidbody->isKinematic()) continue;
    const btTransform pose = b.body->getWorldTransform();
    const btVector3 speed = (pose.getOrigin() - ToBullet(b.placedFrom)) / dt;
    if (speed.length() > kMaxPlacementSpeed) continue;
    placed_.push_back({&b, pose, b.body->getLinearVelocity()});
    b.body->setLinearVelocity(speed);
  }
  // No sub-steps: one step of exactly dt, so that a fixed step gives reproducible runs.
  world_->stepSimulation(dt, 0);
  for (const HeldPlacement& p : placed_) {
    p.body->body->setWorldTransform(p.pose);
    p.body->body->setInterpolationWorldTransform(p.pose);
    p.body->body->setLinearVelocity(p.velocity);
  }
}

void BulletWorld::PullPoses() {
  for (const auto& rec : bodies_) {
    BodyRecord& b = *rec;
    if (b.rigidbody->isKinematic()) continue;
    // A body that fell asleep during this step still moved in it.
    const bool active = b.body->isActive();
    if (!active && !b.awakeAtLastPull) continue;
    b.awakeAtLastPull = active;
    const btTransform& pose = b.body->getWorldTransform();
    Transform& t = b.rigidbody->transform();
    t.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    b.synced = t.localToWorldMatrix();
    PlaceBodyTriggers(b);
  }
}

void BulletWorld::SyncTransforms() {
  for (const auto& rec : colliders_) {
    ColliderRecord& c = *rec;
    c.layer = LayerTable::Index(c.collider->gameObject().layer());
    if (!c.body) SyncStatic(c);
  }
  for (const auto& b : bodies_) SyncBody(*b);
}

void BulletWorld::RefreshBounds() { world_->updateAabbs(); }

void BulletWorld::SyncBody(BodyRecord& b) {
  Transform& t = b.rigidbody->transform();
  bool moved = false;
  if (!SameMatrix(t.localToWorldMatrix(), b.synced)) {
    b.synced = t.localToWorldMatrix();
    moved = true;
    const btTransform pose = MakeTransform(t.position(), t.rotation());
    NotePlacement(b);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
  }
  // Colliders on child objects that code moved within the body, and colliders whose world scale
  // changed, are rebuilt into the body.
  bool rebuild = false;
  for (ColliderRecord* c : b.colliders) {
    const Transform& ct = c->collider->transform();
    if (&ct != &t && !SameMatrix(PlacementInBody(*c), c->synced)) rebuild = true;
    if (ct.lossyScale() != c->scale) rebuild = true;
  }
  if (rebuild) {
    for (ColliderRecord* c : b.colliders) {
      ExtractCollider(*c);
      InsertCollider(*c);
    }
    RebuildCompound(b);
  } else if (moved) {
    PlaceBodyTriggers(b);
  }
}

void BulletWorld::SyncStatic(ColliderRecord& c) {
  Transform& t = c.collider->transform();
  if (SameMatrix(t.localToWorldMatrix(), c.synced)) return;
  if (t.lossyScale() != c.scale) {
    ExtractCollider(c);
    InsertCollider(c);
    return;
  }
  WakeBodiesNear(*c.object);
  PlaceCollider(c);
  WakeBodiesNear(*c.object);
}

}  // namespace engine::physics_internal
