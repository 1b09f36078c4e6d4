#pragma once
// A fresh engine per test, small scenes built in code, and a component that records physics calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace physicstest {

// Records "enter <other>", "exit <other>" and "contact <other>" as the calls arrive.
class EventLog : public engine::Component {
 public:
  std::vector<std::string> calls;
  std::vector<engine::Collision> collisions;

  void OnTriggerEnter(engine::Collider& other) override { calls.push_back("enter " + other.gameObject().name()); }
  void OnTriggerExit(engine::Collider& other) override { calls.push_back("exit " + other.gameObject().name()); }
  void OnCollisionEnter(const engine::Collision& c) override {
    calls.push_back("contact " + c.gameObject->name());
    collisions.push_back(c);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Whole frames of exactly one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(engine.time().fixedDeltaTime);
  }
  void Seconds(float s) { Steps(static_cast<int>(s / engine.time().fixedDeltaTime + 0.5f)); }

  engine::BoxCollider* Box(const std::string& name, const engine::Vector3& position, const engine::Vector3& size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }
  engine::BoxCollider* Trigger(const std::string& name, const engine::Vector3& position, const engine::Vector3& size) {
    engine::BoxCollider* box = Box(name, position, size);
    box->SetTrigger(true);
    return box;
  }
  engine::Rigidbody* Body(const std::string& name, const engine::Vector3& position,
                          const engine::Vector3& size = {1, 1, 1}) {
    engine::BoxCollider* box = Box(name, position, size);
    return box->gameObject().AddComponent<engine::Rigidbody>();
  }
  // A floor whose top is at y = 0.
  engine::BoxCollider* Ground() { return Box("ground", {0, -0.5f, 0}, {40, 1, 40}); }

  static EventLog* Log(engine::Component* c) { return c->gameObject().AddComponent<EventLog>(); }

  engine::Engine engine;
};

}  // namespace physicstest
