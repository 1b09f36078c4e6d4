// Reading the Bullet world: the pairs touching after a step, and ray casts.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_objects.h"
#include "platform/physics/bullet_world.h"

namespace engine::physics_internal {
namespace {

// Collects hits on colliders of the mask. Bullet calls back once per collider the ray crosses
// (for a body, once per part of its shape), nearest or not.
struct HitCollector : btCollisionWorld::RayResultCallback {
  HitCollector(uint32_t mask_, bool nearestOnly_, std::vector<RawHit>& out_)
      : mask(mask_), nearestOnly(nearestOnly_), out(out_) {}

  bool needsCollision(btBroadphaseProxy*) const override { return true; }  // layers are checked per collider

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* rec = ColliderOf(*r.m_collisionObject, child);
    if (!rec || !(mask & LayerTable::Bit(rec->layer))) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RawHit hit{rec, static_cast<float>(r.m_hitFraction), {}, FromBullet(n).Normalized()};
    m_collisionObject = r.m_collisionObject;
    if (!nearestOnly) {
      out.push_back(hit);
      return m_closestHitFraction;  // stays 1: every hit along the ray
    }
    if (out.empty() || hit.distance < out.front().distance) out.assign(1, hit);
    m_closestHitFraction = out.front().distance;  // only nearer hits from now on
    return m_closestHitFraction;
  }

  uint32_t mask;
  bool nearestOnly;
  std::vector<RawHit>& out;
};

}  // namespace

void BulletWorld::GatherTouches(std::vector<Touch>& touches, std::vector<ContactPoint>& points) const {
  touches.clear();
  points.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& m = *dispatcher_->getManifoldByIndexInternal(i);
    for (int j = 0; j < m.getNumContacts(); ++j) {
      const btManifoldPoint& p = m.getContactPoint(j);
      const ColliderRecord* a = ColliderOf(*m.getBody0(), p.m_index0);
      const ColliderRecord* b = ColliderOf(*m.getBody1(), p.m_index1);
      if (!a || !b || a == b) continue;
      // Bullet's normal points from the second object toward the first.
      Vector3 normal = FromBullet(p.m_normalWorldOnB);
      if (a->serial > b->serial) {
        std::swap(a, b);
        normal = -normal;
      }
      if (touches.empty() || touches.back().serialA != a->serial || touches.back().serialB != b->serial) {
        Touch t;
        t.serialA = a->serial;
        t.serialB = b->serial;
        t.a = a->collider;
        t.b = b->collider;
        t.trigger = a->trigger || b->trigger;
        t.minSeparation = p.getDistance();
        t.firstPoint = static_cast<uint32_t>(points.size());
        touches.push_back(t);
      }
      Touch& t = touches.back();
      const Vector3 point = (FromBullet(p.m_positionWorldOnA) + FromBullet(p.m_positionWorldOnB)) * 0.5f;
      points.push_back({point, normal, p.getDistance()});
      ++t.pointCount;
      t.minSeparation = std::min(t.minSeparation, static_cast<float>(p.getDistance()));
    }
  }
}

void BulletWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t mask,
                          bool nearestOnly, std::vector<RawHit>& out) const {
  out.clear();
  if (direction.SqrMagnitude() == 0 || !(maxDistance > 0) || world_->getNumCollisionObjects() == 0) return;
  // An unlimited ray ends just past the far side of everything there is; Bullet needs an end.
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  float reach = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 c{(corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(), (corner & 4) ? hi.z() : lo.z()};
    reach = std::max(reach, Vector3::Distance(origin, c));
  }
  const float length = std::min(maxDistance, reach + 1.0f);
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction * length);
  HitCollector collector(mask, nearestOnly, out);
  world_->rayTest(from, to, collector);
  for (RawHit& hit : out) {
    hit.distance *= length;  // it held the fraction of the ray
    hit.point = origin + direction * hit.distance;
  }
  std::stable_sort(out.begin(), out.end(), [](const RawHit& a, const RawHit& b) { return a.distance < b.distance; });
}

}  // namespace engine::physics_internal
