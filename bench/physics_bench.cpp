// One physics step (sync, simulation, write-back, contact and trigger calls) of a parking lot:
// 40 static boxes (walls and obstacles), 10 coin triggers and 8 or 32 moving bodies.
//   driving:  the bodies are placed by code every step along circles (the first through the
//             coins), as cars on their routes are; the figure to read is the time per body;
//   tumbling: every 2 s a blast on each body's outer side throws it toward the middle of the
//             lot, where the bodies crash into each other and the obstacles, then settle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

using namespace engine;

namespace {

// A moving body on its circle.
struct Car {
  Rigidbody* body = nullptr;
  float radius = 0;
  float angle = 0;  // where it started
};

struct Lot {
  std::vector<Car> cars;
};

// Up to 16 bodies on the coins' circle, then 8 on an inner and 8 on an outer one, spaced evenly
// on each, clear of the obstacles and of each other.
std::vector<Car> CarPlaces(int count) {
  const struct {
    float radius;
    int capacity;
  } circles[] = {{8.5f, 16}, {6.0f, 8}, {11.0f, 8}};
  std::vector<Car> places;
  for (const auto& circle : circles) {
    const int n = std::min(circle.capacity, count - static_cast<int>(places.size()));
    for (int i = 0; i < n; ++i) places.push_back({nullptr, circle.radius, static_cast<float>(i) / n * 2 * kPi});
  }
  return places;
}

BoxCollider* AddBox(const Vector3& p, const Vector3& size, bool trigger = false) {
  GameObject* go = GameObject::Create("box");
  go->transform().SetPosition(p);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return box;
}

Lot BuildLot(int cars = 8) {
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
  for (Car car : CarPlaces(cars)) {
    BoxCollider* box = AddBox({car.radius * std::cos(car.angle), 0.35f, car.radius * std::sin(car.angle)}, {0.9f, 0.6f, 1.8f});
    car.body = box->gameObject().AddComponent<Rigidbody>();
    lot.cars.push_back(car);
  }
  return lot;
}

void BM_PhysicsStepDriving(benchmark::State& state) {
  Engine engine;
  Lot lot = BuildLot(static_cast<int>(state.range(0)));
  PhysicsWorld& world = PhysicsWorld::Current();
  for (int i = 0; i < 50; ++i) world.Step(0.02f);  // settle on the ground
  float travelled = 0;
  for (auto _ : state) {
    travelled += 0.02f * 10.0f;  // 10 units per second around the circles
    for (const Car& car : lot.cars) {
      const float a = car.angle + travelled / car.radius;
      Vector3 p = car.body->transform().position();
      p.x = car.radius * std::cos(a);
      p.z = car.radius * std::sin(a);
      car.body->transform().SetPosition(p);
      car.body->SetPosition(p);
    }
    world.Step(0.02f);
  }
  state.counters["bodies"] = static_cast<double>(lot.cars.size());
}
BENCHMARK(BM_PhysicsStepDriving)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepTumbling(benchmark::State& state) {
  Engine engine;
  Lot lot = BuildLot();
  PhysicsWorld& world = PhysicsWorld::Current();
  int step = 0;
  for (auto _ : state) {
    if (step++ % 100 == 0) {
      for (const Car& c : lot.cars) {
        Rigidbody* car = c.body;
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
