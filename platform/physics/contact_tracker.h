#pragma once
// Private to platform/physics. Which collider pairs touch, step after step: turns the pairs seen
// touching after each step into contact begins and trigger enters and exits.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/collision.h"

namespace engine {
class Collider;
}

namespace engine::physics_internal {

// Surfaces this close count as touching when a contact begins. Touching pairs stay touching until
// the physics engine drops their contact points (a little further apart), so resting bodies do
// not flicker between begin and end.
inline constexpr float kTouchSlop = 0.005f;

// One pair seen touching after a step. The pair is ordered by serial (a < b).
struct Touch {
  uint32_t serialA = 0, serialB = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
  float minSeparation = 0;
  uint32_t firstPoint = 0, pointCount = 0;  // into the step's points; normals point toward a
};

enum class PhysicsEventKind { TriggerEnter, TriggerExit, CollisionEnter };

struct PhysicsEvent {
  PhysicsEventKind kind = PhysicsEventKind::CollisionEnter;
  Ref<Collider> a, b;
  std::vector<ContactPoint> contacts;  // contact begins: normals point toward a
};

class ContactTracker {
 public:
  // Appends, in this order, the exits of trigger pairs no longer touching (ordered by pair) and
  // the begins and enters of new pairs (in the order seen). Pairs that stop touching end silently
  // unless one side is a trigger.
  void Update(std::span<const Touch> touches, std::span<const ContactPoint> points, std::vector<PhysicsEvent>& events);
  // Drops every pair of a collider that is switched off or changes kind; its trigger pairs end
  // with exits appended to `events`.
  void Forget(uint32_t serial, std::vector<PhysicsEvent>& events);

 private:
  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
    uint64_t seenStep = 0;
  };
  static uint64_t Key(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }
  void EndPairs(std::vector<uint64_t>& keys, std::vector<PhysicsEvent>& events);

  std::unordered_map<uint64_t, Pair> pairs_;
  uint64_t step_ = 0;
  std::vector<uint64_t> ended_;
  std::vector<PhysicsEvent> begun_;
};

}  // namespace engine::physics_internal
