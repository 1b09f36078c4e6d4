#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/physics/collider.h"

namespace engine::physics_internal {

void ContactTracker::Update(std::span<const Touch> touches, std::span<const ContactPoint> points,
                            std::vector<PhysicsEvent>& events) {
  ++step_;
  begun_.clear();
  for (const Touch& t : touches) {
    const uint64_t key = Key(t.serialA, t.serialB);
    if (auto it = pairs_.find(key); it != pairs_.end()) {
      it->second.seenStep = step_;
      continue;
    }
    // A contact begins only once the surfaces really meet; a pair whose points are still a
    // little apart is looked at again after the next step.
    if (t.minSeparation > kTouchSlop) continue;
    pairs_.emplace(key, Pair{Ref<Collider>(t.a), Ref<Collider>(t.b), t.trigger, step_});
    PhysicsEvent e;
    e.kind = t.trigger ? PhysicsEventKind::TriggerEnter : PhysicsEventKind::CollisionEnter;
    e.a = t.a;
    e.b = t.b;
    if (!t.trigger) e.contacts.assign(points.begin() + t.firstPoint, points.begin() + t.firstPoint + t.pointCount);
    begun_.push_back(std::move(e));
  }
  ended_.clear();
  for (const auto& [key, pair] : pairs_)
    if (pair.seenStep != step_) ended_.push_back(key);
  EndPairs(ended_, events);
  for (PhysicsEvent& e : begun_) events.push_back(std::move(e));
}

void ContactTracker::Forget(uint32_t serial, std::vector<PhysicsEvent>& events) {
  std::vector<uint64_t> keys;
  for (const auto& [key, pair] : pairs_)
    if (static_cast<uint32_t>(key >> 32) == serial || static_cast<uint32_t>(key) == serial) keys.push_back(key);
  EndPairs(keys, events);
}

void ContactTracker::EndPairs(std::vector<uint64_t>& keys, std::vector<PhysicsEvent>& events) {
  // The map's order is not meaningful; the pair order keeps runs reproducible.
  std::sort(keys.begin(), keys.end());
  for (uint64_t key : keys) {
    auto it = pairs_.find(key);
    if (it->second.trigger) {
      PhysicsEvent e;
      e.kind = PhysicsEventKind::TriggerExit;
      e.a = it->second.a;
      e.b = it->second.b;
      events.push_back(std::move(e));
    }
    pairs_.erase(it);
  }
}

}  // namespace engine::physics_internal
