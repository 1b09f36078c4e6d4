// One physics step (sync, simulation, write-back, contact and trigger calls) of a parking lot:
// 40 static boxes (walls and obstacles), 10 coin triggers and 8 moving bodies.
//   driving:  the 8 bodies are placed by code every step along circles through the coins, as
//             cars on their routes are;
//   tumbling: every 2 s a blast on each body's outer side throws it toward the middle of the
//             lot, where the bodies crash into each other and the obstacles, then settle.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

using namespace engine;

namespace {

struct Lot {
  std::vector<Rigidbody*> cars;
};

BoxCollider* AddBox(const Vector3& p, const Vector3& size, bool trigger = false) {
  GameObject* go = GameObject::Create("box");
  go->transform().SetPosition(p);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return box;
}

Lot BuildLot() {
  Lot lot;
  AddBox({0, -0.5f, 0}, {40, 1, 40});  // the ground, one of the 40
  for (int i = 0; i < 4; ++i) {        // the outer walls, 4 boxes per side
    for (int j = 0; j < 4; ++j) {
      const float along = -15.0f + 10.0f * static_cast<float>(j);
      const float side = i < 2 ? -20.0f : 20.0f;
      AddBox(i % 2 ? Vector3(side, 1, along) : Vector3(along, 1, side), i % 2 ? Vector3(1, 2, 10) : Vector3(10, 2, 1));
    }
  }
  for (int i = 0; i < 23; ++i) {  // obstacles, between the cars' circles
    const float a = static_cast<float>(i) * 0.273f * 2 * kPi;
    const float r = (i % 2 ? 4.0f : 13.0f);
    AddBox({r * std::cos(a), 0.5f, r * std::sin(a)}, {1, 1, 1});
  }
  for (int i = 0; i < 10; ++i) {  // coins on the circles
    const float a = static_cast<float>(i) * 0.1f * 2 * kPi;
    AddBox({8.5f * std::cos(a), 0.5f, 8.5f * std::sin(a)}, {0.6f, 0.6f, 0.6f}, true);
  }
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.125f * 2 * kPi;
    BoxCollider* car = AddBox({8.5f * std::cos(a), 0.35f, 8.5f * std::sin(a)}, {0.9f, 0.6f, 1.8f});
    lot.cars.push_back(car->gameObject().AddComponent<Rigidbody>());
  }
  return lot;
}

void BM_PhysicsStepDriving(benchmark::State& state) {
  Engine engine;
  Lot lot = BuildLot();
  PhysicsWorld& world = PhysicsWorld::Current();
  for (int i = 0; i < 50; ++i) world.Step(0.02f);  // settle on the ground
  float angle = 0;
  for (auto _ : state) {
    angle += 0.02f * 10.0f / 8.5f;  // 10 units per second around the circle
    for (size_t i = 0; i < lot.cars.size(); ++i) {
      const float a = angle + static_cast<float>(i) * 0.125f * 2 * kPi;
      Rigidbody* car = lot.cars[i];
      Vector3 p = car->transform().position();
      p.x = 8.5f * std::cos(a);
      p.z = 8.5f * std::sin(a);
      car->transform().SetPosition(p);
      car->SetPosition(p);
    }
    world.Step(0.02f);
  }
}
BENCHMARK(BM_PhysicsStepDriving)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepTumbling(benchmark::State& state) {
  Engine engine;
  Lot lot = BuildLot();
  PhysicsWorld& world = PhysicsWorld::Current();
  int step = 0;
  for (auto _ : state) {
    if (step++ % 100 == 0) {
      for (Rigidbody* car : lot.cars) {
        const Vector3 p = car->position();
        const Vector3 outward = Vector3(p.x, 0, p.z).Normalized();
        car->AddExplosionForce(300, p + outward * 1.2f + Vector3(0, -0.2f, 0), 4, 1);
      }
    }
    world.Step(0.02f);
  }
}
BENCHMARK(BM_PhysicsStepTumbling)->Unit(benchmark::kMicrosecond);

}  // namespace
