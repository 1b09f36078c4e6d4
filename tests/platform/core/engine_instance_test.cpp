/*
 * Checks that one static EngineInstance reads differently depending on which engine is current.
 * Each engine has its own registration: a newer engine hides the older one's, and destroying it
 * brings the older one's back. A registration also reads as null once its component is destroyed.
 */
#include "platform/core/engine_instance.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Engine;
using engine::GameObject;

struct Registered : engine::Component {
  static inline engine::EngineInstance<Registered> Instance;
  int id = 0;
};

TEST(EngineInstanceTest, EachEngineSeesTheInstanceItRegistered) {
  EXPECT_FALSE(Registered::Instance) << "no engine, nothing registered";
  auto first = std::make_unique<Engine>();
  Registered* a = GameObject::Create("a")->AddComponent<Registered>();
  a->id = 1;
  Registered::Instance = a;
  // Building an engine makes it the current one, so Create and Instance now work on second, while
  // a stays registered with first.
  auto second = std::make_unique<Engine>();
  EXPECT_FALSE(Registered::Instance) << "a new engine starts with nothing registered";
  Registered* b = GameObject::Create("b")->AddComponent<Registered>();
  b->id = 2;
  Registered::Instance = b;
  EXPECT_EQ(Registered::Instance->id, 2);
  second.reset();
  ASSERT_TRUE(Registered::Instance);
  EXPECT_EQ(Registered::Instance->id, 1) << "the older engine's instance is current again";
  EXPECT_TRUE(Registered::Instance == a);
}

TEST(EngineInstanceTest, ADestroyedInstanceReadsEmpty) {
  Engine engine;
  GameObject* go = GameObject::Create("r");
  Registered::Instance = go->AddComponent<Registered>();
  EXPECT_TRUE(Registered::Instance);
  engine::Destroy(go);
  // Destroy only marks the object; it goes during this step, and the registration empties with it.
  engine.Step(1.0 / 60);
  EXPECT_FALSE(Registered::Instance);
  EXPECT_TRUE(Registered::Instance == nullptr);
  Registered::Instance = nullptr;  // clearing an empty registration is harmless
  EXPECT_FALSE(Registered::Instance);
}

}  // namespace
