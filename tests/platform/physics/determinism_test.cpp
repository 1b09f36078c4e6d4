#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "physics_fixture.h"

using namespace engine;
using namespace physicstest;

namespace {

// A small crash scene: boxes dropped in a walled yard, one driven into a pile by code, then a
// blast and pushes. Returns every body's pose after each step.
std::vector<float> RunCrashScene() {
  Engine engine;
  auto box = [](const char* name, Vector3 p, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(p);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  };
  box("ground", {0, -0.5f, 0}, {30, 1, 30});
  for (int i = 0; i < 4; ++i) {
    const float side = i < 2 ? -1.0f : 1.0f;
    box("wall", i % 2 ? Vector3(side * 8, 1, 0) : Vector3(0, 1, side * 8), i % 2 ? Vector3(1, 2, 16) : Vector3(16, 2, 1));
  }
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 6; ++i) {
    GameObject* go = box("block", {static_cast<float>(i % 3) - 1, 0.5f + static_cast<float>(i / 3) * 1.05f, 2}, {1, 1, 1});
    go->transform().SetEulerAngles({0, 10.0f * static_cast<float>(i), 0});
    bodies.push_back(go->AddComponent<Rigidbody>());
  }
  Rigidbody* car = box("car", {0, 0.4f, -4}, {1, 0.8f, 2})->AddComponent<Rigidbody>();
  bodies.push_back(car);

  std::vector<float> poses;
  for (int step = 0; step < 300; ++step) {
    if (step < 40) {  // driven by position, as a car on its route
      Vector3 p = car->transform().position();
      p.z += 0.15f;
      car->transform().SetPosition(p);
      car->SetPosition(p);
    }
    if (step == 40) car->AddExplosionForce(400, car->position() + Vector3(0, 0, 1), 5, 1);
    if (step == 60) bodies[0]->AddForce({0, 5, 3}, ForceMode::Impulse);
    engine.Step(0.02);
    for (Rigidbody* b : bodies) {
      const Vector3 p = b->transform().position();
      const Quaternion q = b->transform().rotation();
      poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
  }
  return poses;
}

TEST(DeterminismTest, SameSceneAndInputsGiveBitIdenticalPoses) {
  const std::vector<float> first = RunCrashScene();
  const std::vector<float> second = RunCrashScene();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The scene really moves: the car knocked most blocks out of their places.
  int moved = 0;
  const size_t last = first.size() - 7 * 7;
  for (int b = 0; b < 6; ++b) {
    const Vector3 start{first[7 * b], first[7 * b + 1], first[7 * b + 2]};
    const Vector3 end{first[last + 7 * b], first[last + 7 * b + 1], first[last + 7 * b + 2]};
    if (Vector3::Distance(start, end) > 0.2f) ++moved;
  }
  EXPECT_GE(moved, 3);
}

}  // namespace
