/*
 * Checks how physics components are described to content and how bodies and colliders behave once
 * set up. The first case reads field names from the component registry. The others run in the
 * physics fixture: they build objects, let simulated time pass and compare resting heights. They
 * show that a template stays out of the world until it is cloned, and that collider shapes follow
 * scale and size, also when these change later.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/clone.h"
#include "platform/core/type_registry.h"

using namespace engine;
using namespace physicstest;
using ::testing::ElementsAre;

namespace {

// An unknown type gives an empty list, so a missing registration shows up as a failed match
// instead of a null dereference.
std::vector<std::string> FieldNames(const char* type) {
  const ComponentType* t = ComponentRegistry::Get().Find(type);
  std::vector<std::string> names;
  if (t)
    for (const FieldDesc* f : t->Fields()) names.push_back(f->name);
  return names;
}

TEST(PhysicsFieldTableTest, ContentCanAuthorBodiesAndColliders) {
  EXPECT_THAT(FieldNames("Rigidbody"), ElementsAre("mass", "drag", "angularDrag", "useGravity", "isKinematic"));
  // ElementsAre checks the order too: center and isTrigger come before the fields that differ from
  // shape to shape.
  EXPECT_THAT(FieldNames("BoxCollider"), ElementsAre("center", "isTrigger", "size"));
  EXPECT_THAT(FieldNames("SphereCollider"), ElementsAre("center", "isTrigger", "radius"));
  EXPECT_THAT(FieldNames("CapsuleCollider"), ElementsAre("center", "isTrigger", "radius", "height", "direction"));
  EXPECT_TRUE(ComponentRegistry::Get().Find("CapsuleCollider")->IsA(typeid(Collider)));
}

using TemplatePhysicsTest = PhysicsTest;

TEST_F(TemplatePhysicsTest, TemplatesStayOutOfTheWorldAndClonesJoinIt) {
  Ground();
  GameObject* tpl = GameObject::Create("crate", &engine.scenes().AssetScene());
  tpl->transform().SetPosition({0, 3, 0});
  auto* body = tpl->AddComponent<Rigidbody>();
  body->SetMass(5);
  body->SetDrag(0.5f);
  auto* ball = tpl->AddComponent<SphereCollider>();
  ball->SetRadius(0.25f);
  // Puts the ball's centre 0.25 below the origin, so with a radius of 0.25 its bottom is 0.5
  // below.
  ball->SetCenter({0, -0.25f, 0});
  Seconds(1);
  EXPECT_EQ(tpl->transform().position().y, 3.0f);  // a template is never simulated
  RaycastHit hit;
  // The ray passes straight down through the template's place at height 3, so hitting the ground
  // shows that its collider is not in the world.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.gameObject()->name(), "ground");

  GameObject* copy = Instantiate(*tpl);
  auto* copyBody = copy->GetComponent<Rigidbody>();
  auto* copyBall = copy->GetComponent<SphereCollider>();
  EXPECT_EQ(copyBody->mass(), 5.0f);
  EXPECT_EQ(copyBody->drag(), 0.5f);
  EXPECT_EQ(copyBall->radius(), 0.25f);
  // The copied collider must attach to the copied body, not to the template's.
  EXPECT_EQ(copyBall->attachedRigidbody(), copyBody);
  Seconds(2);
  // The ball's bottom (0.5 below the object's origin) rests on the ground.
  EXPECT_NEAR(copy->transform().position().y, 0.5f, 0.01f);
}

using ColliderShapeTest = PhysicsTest;

// The box is 1 * 2 tall and rests at 1. The sphere takes its largest scale axis, so its radius is
// 0.5 * 3 = 1.5 although its y scale is 1. The capsule is 1 * 3 tall and rests at 1.5.
TEST_F(ColliderShapeTest, ShapesFollowTheObjectsScale) {
  struct Case {
    const char* name;
    Vector3 scale;
    float restingY;
  };
  // Each shape is 1 unit tall unscaled; at rest the origin sits at half the scaled height.
  const Case cases[] = {{"box", {1, 2, 1}, 1.0f}, {"sphere", {3, 1, 1}, 1.5f}, {"capsule", {1, 3, 1}, 1.5f}};
  Ground();
  float x = 0;
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create(c.name);
    // x goes 6, 12, 18, which keeps the shapes clear of each other, as earlier ones stay in the
    // world.
    go->transform().SetPosition({x += 6, 4, 0});
    go->transform().SetLocalScale(c.scale);
    if (std::string(c.name) == "box") go->AddComponent<BoxCollider>();
    if (std::string(c.name) == "sphere") go->AddComponent<SphereCollider>();
    if (std::string(c.name) == "capsule") {
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetHeight(1);
      capsule->SetRadius(0.25f);
    }
    auto* body = go->AddComponent<Rigidbody>();
    body->SetAngularDrag(5);  // keep the round ones from rolling away
    Seconds(3);
    EXPECT_NEAR(go->transform().position().y, c.restingY, 0.02f) << c.name;
  }
}

TEST_F(ColliderShapeTest, ScaleAndSizeChangedAtRunTimeRebuildTheShape) {
  Ground();
  Rigidbody* body = Body("body", {0, 0.5f, 0});
  Seconds(1);
  // The box grows about its origin at 0.5, so its bottom reaches 0.5 - 1.5 = -1, inside the
  // ground. The solver has to lift it to 1.5.
  body->transform().SetLocalScale({1, 3, 1});
  Seconds(1);
  EXPECT_NEAR(body->position().y, 1.5f, 0.02f);
  // Shrinking leaves the bottom in the air at 1.5 - 0.75 = 0.75. The body has to fall again, so
  // one left asleep would stay at 1.5 and fail.
  body->GetComponent<BoxCollider>()->SetSize({1, 0.5f, 1});  // 1.5 tall with the scale
  Seconds(1);
  EXPECT_NEAR(body->position().y, 0.75f, 0.02f);
}

}  // namespace
