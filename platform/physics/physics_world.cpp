/*
 * Runs the physics step and turns its contacts into component callbacks. A step passes moved
 * transforms in, simulates, pulls poses back and gathers the touching pairs, which the tracker
 * compares with earlier steps to produce events for Deliver. Bodies and colliders take part
 * through records, and a collider belongs to the nearest registered body at or above it in the
 * hierarchy. Callbacks may remove colliders in the middle of a delivery, so references and records
 * are tested again along the way and exits raised meanwhile are deferred.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/physics/bullet_world.h"
#include "platform/physics/collision.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

using physics_internal::PhysicsEvent;
using physics_internal::PhysicsEventKind;

// Calls fn on the enabled components of an active object. Components added meanwhile wait for
// the next event.
template <class Fn>
void CallComponents(GameObject& go, Fn&& fn) {
  if (!go.activeInHierarchy()) return;
  const size_t n = go.components().size();
  // The current size is tested as well as n, since a callback may remove components and shrink the
  // list.
  for (size_t i = 0; i < n && i < go.components().size(); ++i) {
    Component& c = *go.components()[i];
    if (c.isActiveAndEnabled()) fn(c);
  }
}

// Event normals point toward the pair's first collider, so that side passes sign 1 and the other
// -1: a normal of (0, 1, 0) reaches the second side as (0, -1, 0). Flipping is done on a copy,
// which leaves the event's contacts unchanged.
Collision MakeCollision(Collider& self, Collider& other, const std::vector<ContactPoint>& contacts, float sign) {
  Collision c;
  c.collider = &other;
  c.rigidbody = other.attachedRigidbody();
  c.gameObject = &other.gameObject();
  c.thisCollider = &self;
  c.contacts = contacts;
  for (ContactPoint& p : c.contacts) p.normal = p.normal * sign;
  return c;
}

}  // namespace

// The class declares layers_ before bullet_, so the table is already built when the simulation
// receives it.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      bullet_(std::make_unique<physics_internal::BulletWorld>(layers_)),
      tracker_(std::make_unique<physics_internal::ContactTracker>()) {
  hook_ = engine_.AddHook(EnginePhase::FixedStep, [this] { Step(engine_.time().fixedDeltaTime); });
}

// The hook's lambda holds this world's address, so it has to be removed before the members are
// destroyed.
PhysicsWorld::~PhysicsWorld() { engine_.RemoveHook(hook_); }

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().GetModule<PhysicsWorld>(); }

void PhysicsWorld::Step(float dt) {
  // Written as a negation so that a NaN step is refused along with zero and negative ones.
  if (!(dt > 0)) return;
  bullet_->SyncTransforms();
  bullet_->Simulate(dt);
  bullet_->PullPoses();
  // Each touch names a range within points_, so the two lists are filled together and must be
  // passed on together.
  bullet_->GatherTouches(touches_, points_);
  events_.clear();
  tracker_->Update(touches_, points_, events_);
  Deliver(events_);
}

void PhysicsWorld::SyncTransforms() {
  bullet_->SyncTransforms();
  bullet_->RefreshBounds();
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  SyncTransforms();
  // Normalised again because a Ray's members are public and its direction may have been assigned
  // at another length.
  bullet_->Raycast(ray.origin, ray.direction.Normalized(), maxDistance, static_cast<uint32_t>(layerMask), true,
                   rawHits_);
  // On a miss the caller's hit keeps its old contents.
  if (rawHits_.empty()) return false;
  const physics_internal::RawHit& h = rawHits_.front();
  hit = RaycastHit{h.record->collider, h.point, h.normal, h.distance};
  return true;
}

int PhysicsWorld::RaycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask) {
  if (hits.empty()) return 0;
  SyncTransforms();
  bullet_->Raycast(ray.origin, ray.direction.Normalized(), maxDistance, static_cast<uint32_t>(layerMask), false,
                   rawHits_);
  const size_t n = std::min(hits.size(), rawHits_.size());
  // Entries past n are left as they were, so callers must go by the returned count.
  for (size_t i = 0; i < n; ++i) {
    const physics_internal::RawHit& h = rawHits_[i];
    hits[i] = RaycastHit{h.record->collider, h.point, h.normal, h.distance};
  }
  return static_cast<int>(n);
}

Vector3 PhysicsWorld::gravity() const { return bullet_->gravity(); }
void PhysicsWorld::SetGravity(const Vector3& g) { bullet_->SetGravity(g); }

// ---- Registration ------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::NearestBody(const Collider& c) {
  // The walk begins at the collider's own object. A body without a record is passed over, and the
  // search goes on upward.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->record_) return rb;
  return nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  // The record has to be set before the loop, because NearestBody skips bodies without one and
  // would not return rb.
  rb.record_ = bullet_->AddBody(rb);
  // Colliders already in the world below the body now belong to it.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
    if (c->record_ && NearestBody(*c) == &rb) bullet_->SetOwner(c->record_, rb.record_);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  physics_internal::BodyRecord* record = rb.record_;
  // Cleared before the search below, so that NearestBody no longer finds this body and looks
  // further up.
  rb.record_ = nullptr;
  // Its colliders go to the next body up, or become static.
  const std::vector<physics_internal::ColliderRecord*> colliders = record->colliders;
  // Walking a copy keeps the loop valid even if SetOwner edits the record's own list.
  for (physics_internal::ColliderRecord* c : colliders) {
    Rigidbody* owner = NearestBody(*c->collider);
    bullet_->SetOwner(c, owner ? owner->record_ : nullptr);
  }
  bullet_->RemoveBody(record);
}

void PhysicsWorld::AddCollider(Collider& c) {
  Rigidbody* owner = NearestBody(c);
  // A collider gets a new serial each time it is added, so pairs keyed by an earlier serial do not
  // carry over.
  c.record_ = bullet_->AddCollider(c, nextSerial_++, owner ? owner->record_ : nullptr);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  physics_internal::ColliderRecord* record = c.record_;
  // Cleared first, so begins and enters still waiting in a delivery are skipped for this collider.
  // The exits go out last, once the simulation has let go of it, because their callbacks may
  // change the world again.
  c.record_ = nullptr;
  std::vector<PhysicsEvent> exits;
  tracker_->Forget(record->serial, exits);
  bullet_->RemoveCollider(record);
  SendExits(std::move(exits));
}

void PhysicsWorld::ColliderChanged(Collider& c, bool triggerChanged) {
  std::vector<PhysicsEvent> exits;
  if (triggerChanged) tracker_->Forget(c.record_->serial, exits);  // it meets the others anew
  bullet_->RebuildCollider(c.record_);
  // Sent after the rebuild, so callbacks run when the collider's change is complete.
  SendExits(std::move(exits));
}

// ---- Events ------------------------------------------------------------------------------------

void PhysicsWorld::SendExits(std::vector<PhysicsEvent> exits) {
  if (exits.empty()) return;
  // Inside a call, the exits wait until that call has reached both sides of its pair.
  if (deliveryDepth_ > 0) {
    for (PhysicsEvent& e : exits) deferredExits_.push_back(std::move(e));
    return;
  }
  Deliver(exits);
}

// Sends the events in order; exits raised by a callback go out after the current event and before
// the next. If the first side's OnTriggerEnter takes the second collider out of the world without
// destroying it, the second side is still offered the enter, and then the exit is delivered to
// both.
void PhysicsWorld::Deliver(const std::vector<PhysicsEvent>& events) {
  // Both sides of a pair hear of it: the collider's object and, when different, its body's.
  auto notify = [](Collider& self, auto&& fn) {
    GameObject& own = self.gameObject();
    CallComponents(own, fn);
    // A body on the collider's own object is left out, since that object's components have just
    // been called.
    if (Rigidbody* rb = NearestBody(self); rb && &rb->gameObject() != &own) CallComponents(rb->gameObject(), fn);
  };
  ++deliveryDepth_;
  for (const PhysicsEvent& e : events) {
    if (!e.a || !e.b) continue;
    // A collider switched off by an earlier call has had its exits and hears of no more begins.
    if (e.kind != PhysicsEventKind::TriggerExit && (!e.a->record_ || !e.b->record_)) continue;
    switch (e.kind) {
      case PhysicsEventKind::TriggerEnter:
        notify(*e.a, [&](Component& c) { c.OnTriggerEnter(*e.b); });
        // The first side's callbacks may have destroyed either collider, so both references are
        // tested again.
        if (e.a && e.b) notify(*e.b, [&](Component& c) { c.OnTriggerEnter(*e.a); });
        break;
      case PhysicsEventKind::TriggerExit:
        notify(*e.a, [&](Component& c) { c.OnTriggerExit(*e.b); });
        if (e.a && e.b) notify(*e.b, [&](Component& c) { c.OnTriggerExit(*e.a); });
        break;
      case PhysicsEventKind::CollisionEnter: {
        const Collision toA = MakeCollision(*e.a, *e.b, e.contacts, 1.0f);
        notify(*e.a, [&](Component& c) { c.OnCollisionEnter(toA); });
        if (!e.a || !e.b) break;
        const Collision toB = MakeCollision(*e.b, *e.a, e.contacts, -1.0f);
        notify(*e.b, [&](Component& c) { c.OnCollisionEnter(toB); });
        break;
      }
    }
    if (!deferredExits_.empty()) {
      std::vector<PhysicsEvent> exits;
      // Emptied before the nested call, so exits raised during it collect in a fresh list and are
      // sent from inside that call.
      exits.swap(deferredExits_);
      Deliver(exits);
    }
  }
  --deliveryDepth_;
}

}  // namespace engine
