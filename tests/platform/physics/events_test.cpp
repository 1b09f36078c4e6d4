#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace engine;
using namespace physicstest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using EventTest = PhysicsTest;

TEST_F(EventTest, BodyTeleportedIntoAWallGetsExactlyOneContactBeginWithPoints) {
  BoxCollider* wall = Box("wall", {3, 0, 0}, {1, 4, 4});  // its face toward the body is at x = 2.5
  EventLog* wallLog = Log(wall);
  Rigidbody* body = Body("body", {0, 0, 0});
  body->SetUseGravity(false);
  EventLog* bodyLog = Log(body);
  Steps(5);
  EXPECT_THAT(bodyLog->calls, IsEmpty());

  body->SetPosition({2.3f, 0, 0});  // 0.3 deep in the wall
  Steps(30);
  EXPECT_THAT(bodyLog->calls, ElementsAre("contact wall"));
  EXPECT_THAT(wallLog->calls, ElementsAre("contact body"));

  const Collision& hit = bodyLog->collisions.at(0);
  EXPECT_EQ(hit.collider.Get(), wall);
  EXPECT_EQ(hit.rigidbody.Get(), nullptr);  // the wall is static
  EXPECT_EQ(hit.thisCollider.Get(), body->GetComponent<BoxCollider>());
  ASSERT_GT(hit.contactCount(), 0);
  for (const ContactPoint& p : hit.contacts) {
    EXPECT_NEAR(p.normal.x, -1.0f, 1e-3f);  // from the wall toward the body
    EXPECT_NEAR(p.point.x, 2.65f, 0.2f);    // in the overlap between x = 2.5 and 2.8
    EXPECT_LT(p.separation, 0.0f);
  }
  const Collision& seenByWall = wallLog->collisions.at(0);
  EXPECT_EQ(seenByWall.rigidbody.Get(), body);
  EXPECT_NEAR(seenByWall.GetContact(0).normal.x, 1.0f, 1e-3f);
}

TEST_F(EventTest, ContactBeginsOncePerPairUntilTheyPart) {
  Ground();
  Rigidbody* box = Body("box", {0, 1, 0});
  EventLog* log = Log(box);
  Seconds(3);  // lands and rests
  EXPECT_THAT(log->calls, ElementsAre("contact ground"));
  box->SetPosition({0, 2, 0});
  Seconds(3);
  EXPECT_THAT(log->calls, ElementsAre("contact ground", "contact ground"));
}

TEST_F(EventTest, BodyCrossingATriggerGetsOneEnterAndOneExit) {
  BoxCollider* coin = Trigger("coin", {5, 0, 0}, {1, 1, 1});
  EventLog* coinLog = Log(coin);
  Rigidbody* car = Body("car", {0, 0, 0});
  car->SetUseGravity(false);
  EventLog* carLog = Log(car);
  car->SetVelocity({5, 0, 0});
  float enteredAt = 0;
  for (int i = 0; i < 150 && coinLog->calls.empty(); ++i) {
    Steps(1);
    enteredAt = car->position().x;
  }
  // The unit boxes meet at x = 4. Overlaps are found before the step moves the bodies, so the
  // call comes when the car is up to one step (0.1) past that, plus the step it was found in.
  EXPECT_GE(enteredAt, 3.99f);
  EXPECT_LE(enteredAt, 4.21f);
  Seconds(3);
  EXPECT_THAT(coinLog->calls, ElementsAre("enter car", "exit car"));
  EXPECT_THAT(carLog->calls, ElementsAre("enter coin", "exit coin"));
  EXPECT_NEAR(car->velocity().x, 5.0f, 1e-3f);  // a trigger does not slow anything
}

TEST_F(EventTest, CallsNeedABodyAndContactsNeedAMovingOne) {
  // Static colliders overlapping each other, and a kinematic body inside a static wall, make
  // no calls; a kinematic body inside a trigger does.
  EventLog* staticA = Log(Box("staticA", {0, 0, 0}, {2, 2, 2}));
  EventLog* staticB = Log(Box("staticB", {0.5f, 0, 0}, {2, 2, 2}));
  EventLog* staticTrigger = Log(Trigger("staticTrigger", {0, 0.5f, 0}, {2, 2, 2}));
  Rigidbody* kinematic = Body("kinematic", {10, 0, 0});
  kinematic->SetKinematic(true);
  EventLog* kinematicLog = Log(kinematic);
  EventLog* wall = Log(Box("wall", {10.5f, 0, 0}, {1, 3, 3}));
  EventLog* volume = Log(Trigger("volume", {9.5f, 0, 0}, {1, 3, 3}));
  Seconds(1);
  EXPECT_THAT(staticA->calls, IsEmpty());
  EXPECT_THAT(staticB->calls, IsEmpty());
  EXPECT_THAT(staticTrigger->calls, IsEmpty());
  EXPECT_THAT(wall->calls, IsEmpty());
  EXPECT_THAT(volume->calls, ElementsAre("enter kinematic"));
  EXPECT_THAT(kinematicLog->calls, ElementsAre("enter volume"));
}

TEST_F(EventTest, TriggerSwitchedToSolidBlocksABody) {
  Box("floor", {0, -10.5f, 0}, {10, 1, 10});
  BoxCollider* plate = Trigger("plate", {0, -0.05f, 0}, {4, 0.1f, 4});  // top at y = 0
  EventLog* plateLog = Log(plate);
  Rigidbody* first = Body("first", {0, 2, 0});
  Seconds(2);
  EXPECT_LT(first->position().y, -5.0f);  // fell through
  EXPECT_THAT(plateLog->calls, ElementsAre("enter first", "exit first"));

  plate->SetTrigger(false);
  Rigidbody* second = Body("second", {1, 2, 0});
  EventLog* secondLog = Log(second);
  Seconds(2);
  EXPECT_NEAR(second->position().y, 0.5f, 0.01f);  // rests on the plate
  EXPECT_THAT(secondLog->calls, ElementsAre("contact plate"));
}

TEST_F(EventTest, SolidSwitchedToTriggerLetsTheBodyThrough) {
  BoxCollider* plate = Box("plate", {0, -0.05f, 0}, {4, 0.1f, 4});
  EventLog* plateLog = Log(plate);
  Rigidbody* body = Body("body", {0, 1, 0});
  Seconds(1);
  EXPECT_NEAR(body->position().y, 0.5f, 0.01f);
  plate->SetTrigger(true);
  Seconds(1);
  EXPECT_LT(body->position().y, -1.0f);
  EXPECT_THAT(plateLog->calls, ElementsAre("contact body", "enter body", "exit body"));
}

TEST_F(EventTest, SwitchingOffOrDestroyingAColliderSendsTheExit) {
  enum class Action { DisableCollider, DeactivateObject, DestroyObject, DisableTrigger };
  for (Action action : {Action::DisableCollider, Action::DeactivateObject, Action::DestroyObject, Action::DisableTrigger}) {
    Engine fresh;
    BoxCollider* pole = Trigger("pole", {0, 0, 0}, {2, 2, 2});
    EventLog* poleLog = Log(pole);
    Rigidbody* car = Body("car", {0, 0, 0});
    car->SetUseGravity(false);
    EventLog* carLog = Log(car);
    auto* carCollider = car->GetComponent<BoxCollider>();
    fresh.Step(0.02);
    ASSERT_THAT(poleLog->calls, ElementsAre("enter car"));
    switch (action) {
      case Action::DisableCollider:
        carCollider->SetEnabled(false);
        EXPECT_THAT(carLog->calls, ElementsAre("enter pole", "exit pole"));  // the car's object is still on
        break;
      case Action::DeactivateObject: car->gameObject().SetActive(false); break;
      case Action::DestroyObject:
        Destroy(&car->gameObject());
        fresh.Step(0.02);  // destruction happens at the end of the frame
        break;
      case Action::DisableTrigger:
        pole->SetEnabled(false);
        EXPECT_THAT(carLog->calls, ElementsAre("enter pole", "exit pole"));
        break;
    }
    EXPECT_THAT(poleLog->calls, ElementsAre("enter car", "exit car")) << static_cast<int>(action);
    for (int i = 0; i < 10; ++i) fresh.Step(0.02);
    EXPECT_THAT(poleLog->calls, ElementsAre("enter car", "exit car")) << static_cast<int>(action);
  }
}

TEST_F(EventTest, ColliderSwitchedBackOnEntersAgain) {
  BoxCollider* pole = Trigger("pole", {0, 0, 0}, {2, 2, 2});
  EventLog* poleLog = Log(pole);
  Rigidbody* car = Body("car", {0, 0, 0});
  car->SetUseGravity(false);
  auto* collider = car->GetComponent<BoxCollider>();
  Steps(1);
  collider->SetEnabled(false);
  Steps(3);
  collider->SetEnabled(true);
  Steps(3);
  EXPECT_THAT(poleLog->calls, ElementsAre("enter car", "exit car", "enter car"));
}

TEST_F(EventTest, CallsReachTheBodysObjectForAColliderOnAChild) {
  GameObject* car = GameObject::Create("car");
  auto* body = car->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  GameObject* bumper = GameObject::Create("bumper");
  bumper->transform().SetParent(&car->transform(), false);
  bumper->AddComponent<BoxCollider>();
  EventLog* carLog = car->AddComponent<EventLog>();
  EventLog* bumperLog = bumper->AddComponent<EventLog>();
  EventLog* coinLog = Log(Trigger("coin", {0, 0, 0}, {1, 1, 1}));
  Steps(1);
  EXPECT_THAT(carLog->calls, ElementsAre("enter coin"));
  EXPECT_THAT(bumperLog->calls, ElementsAre("enter coin"));
  EXPECT_THAT(coinLog->calls, ElementsAre("enter bumper"));
}

TEST_F(EventTest, TriggerOnABodyFollowsItWithoutBlockingAnything) {
  // A car with a sensor volume two units ahead, driving at a post.
  GameObject* car = GameObject::Create("car");
  auto* body = car->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  car->AddComponent<BoxCollider>();
  GameObject* sensor = GameObject::Create("sensor");
  sensor->transform().SetParent(&car->transform(), false);
  sensor->transform().SetLocalPosition({0, 0, 2});
  auto* sensorBox = sensor->AddComponent<BoxCollider>();
  sensorBox->SetTrigger(true);
  EXPECT_EQ(sensorBox->attachedRigidbody(), body);
  EventLog* carLog = car->AddComponent<EventLog>();
  EventLog* postLog = Log(Box("post", {0, 0, 11.5f}, {1, 1, 4}));  // from z = 9.5 to 13.5
  body->SetVelocity({0, 0, 5});
  Seconds(1.6f);  // the sensor reaches the post at 1.4 s, the car itself at 1.8 s
  EXPECT_THAT(carLog->calls, ElementsAre("enter post"));
  EXPECT_THAT(postLog->calls, ElementsAre("enter sensor"));
  EXPECT_NEAR(body->velocity().z, 5.0f, 1e-3f);
  Seconds(0.5f);
  EXPECT_THAT(carLog->calls, ElementsAre("enter post", "contact post"));
  EXPECT_LT(body->position().z, 9.0f);  // the car's own box is stopped by the post
}

TEST_F(EventTest, KinematicBodyMovedByCodePushesADynamicOne) {
  Ground();
  Rigidbody* pusher = Body("pusher", {-3, 0.5f, 0});
  pusher->SetKinematic(true);
  Rigidbody* crate = Body("crate", {0, 0.5f, 0});
  EventLog* crateLog = Log(crate);
  Seconds(0.5f);
  for (int i = 0; i < 70; ++i) {  // 3.5 to the right: 1 into the crate's place
    pusher->transform().Translate({0.05f, 0, 0});
    Steps(1);
  }
  EXPECT_THAT(crateLog->calls, ElementsAre("contact ground", "contact pusher"));
  EXPECT_GT(crate->position().x, 0.9f);
}

TEST_F(EventTest, DynamicBodyPlacedByCodeEachStepShovesWhatItDrivesInto) {
  Ground();
  Rigidbody* pusher = Body("pusher", {-3, 0.5f, 0});  // dynamic, as a vehicle on its route
  pusher->SetMass(3);
  Rigidbody* crate = Body("crate", {0, 0.5f, 0});
  Seconds(0.5f);
  for (int i = 0; i < 60; ++i) {  // 10 units per second for 1.2 s
    pusher->SetPosition(pusher->position() + Vector3{0.2f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->position().x, 9.0f, 0.01f) << "it stays where the code puts it";
  EXPECT_LT(pusher->velocity().Magnitude(), 1.0f) << "and keeps its own velocity";
  EXPECT_GT(crate->position().x, 8.5f) << "the crate is shoved ahead, not sunk into";
  // A jump is a teleport: the body does not meet the others at the speed of the jump.
  Rigidbody* bystander = Body("bystander", {15, 0.5f, 8});
  Seconds(0.5f);
  pusher->SetPosition({13.9f, 0.5f, 8});  // hundreds of units per second, just short of the bystander
  Steps(1);
  EXPECT_LT(bystander->velocity().Magnitude(), 0.5f);
}

TEST_F(EventTest, LayersThatIgnoreEachOtherMeetNeither) {
  Physics::SetLayerName(8, "Ghost");
  Physics::IgnoreLayerCollision(8, 0);
  EventLog* groundLog = Log(Ground());
  EventLog* coinLog = Log(Trigger("coin", {0, 2, 0}, {1, 1, 1}));
  Rigidbody* ghost = Body("ghost", {0, 3, 0});
  ghost->gameObject().SetLayer(Physics::NameToLayer("Ghost"));
  Rigidbody* solid = Body("solid", {5, 1, 0});
  Seconds(2);
  EXPECT_LT(ghost->position().y, -2.0f);  // fell through the ground
  EXPECT_NEAR(solid->position().y, 0.5f, 0.01f);
  EXPECT_THAT(coinLog->calls, IsEmpty());
  EXPECT_THAT(groundLog->calls, ElementsAre("contact solid"));

  // Collisions come back when the layers collide again.
  Physics::IgnoreLayerCollision(8, 0, false);
  ghost->SetPosition({0, 2, 0});
  ghost->SetVelocity(Vector3::Zero());
  Seconds(2);
  EXPECT_NEAR(ghost->position().y, 0.5f, 0.01f);
}

TEST_F(EventTest, ExitsCausedByAHandlerFollowTheCallInProgress) {
  // A coin that switches off the car's collider when entered: both sides hear the enter first,
  // then the exit, and nothing after.
  struct Grabber : Component {
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
  };
  BoxCollider* coin = Trigger("coin", {0, 0, 0}, {1, 1, 1});
  coin->gameObject().AddComponent<Grabber>();
  EventLog* coinLog = Log(coin);
  Rigidbody* car = Body("car", {0, 0, 0});
  car->SetUseGravity(false);
  EventLog* carLog = Log(car);
  Steps(3);
  EXPECT_THAT(coinLog->calls, ElementsAre("enter car", "exit car"));
  EXPECT_THAT(carLog->calls, ElementsAre("enter coin", "exit coin"));
}

}  // namespace
