/*
 * Runs bodies through whole physics steps and checks where they end up, how fast they move and
 * when they sleep. Most tests build a scene with the fixture's helpers, push or place a body,
 * step, and compare the result with a value worked out by hand for steps of 0.02 s. Some read the
 * body before stepping, because placing it or making it kinematic must show at once. Gravity is
 * switched off where it would blur the number under test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

using namespace engine;
using namespace physicstest;

namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, DroppedBoxSettlesAndStaysOnTheGround) {
  Ground();
  Rigidbody* box = Body("box", {0, 2, 0});
  // A turn about y keeps the bottom face level, so the centre still rests at half the box's
  // height, 0.5.
  box->SetRotation(Quaternion::Euler(0, 30, 0));
  Seconds(2);
  const float settled = box->transform().position().y;
  EXPECT_NEAR(settled, 0.5f, 0.01f);  // resting on the ground, not in it
  // Both extremes are tracked over each step, so a slow sinking or a single hop shows up, which
  // the final position alone could hide.
  float lowest = settled, highest = settled;
  for (int i = 0; i < 3000; ++i) {  // 60 s
    Steps(1);
    lowest = std::min(lowest, box->transform().position().y);
    highest = std::max(highest, box->transform().position().y);
  }
  EXPECT_GE(lowest, settled - 0.01f);
  EXPECT_LE(highest, settled + 0.01f);
  EXPECT_TRUE(box->IsSleeping());
}

TEST_F(BodyTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float afterOneStep;  // velocity x of a 2 kg body pushed with 10 along x
  };
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2 * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10.0f},
  };
  float x = 0;
  for (const Case& c : cases) {
    // x grows before each use, so the bodies stand at 10, 20, 30 and 40. Earlier ones stay in the
    // scene, and the gap keeps them from touching.
    Rigidbody* body = Body("body", {x += 10, 0, 0});
    body->SetUseGravity(false);
    body->SetMass(2);
    // The expected speeds are 0.1, 0.2, 5 and 10: the first and third divide by the mass of 2, and
    // the first two are spread over one step of 0.02 s.
    body->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.afterOneStep, 1e-4f) << static_cast<int>(c.mode);
    Steps(1);  // continuous forces last one step only
    EXPECT_NEAR(body->velocity().x, c.afterOneStep, 1e-4f) << static_cast<int>(c.mode);
  }
}

TEST_F(BodyTest, ForceAtAPointOffTheCentreAlsoTurnsTheBody) {
  Rigidbody* body = Body("body", {0, 0, 0});
  body->SetUseGravity(false);
  // The torque is the offset (0.5, 0, 0) crossed with the push (0, 0, 10), which is (0, -5, 0). No
  // step follows, so an impulse has to show in both velocities at once.
  body->AddForceAtPosition({0, 0, 10}, {0.5f, 0, 0}, ForceMode::Impulse);
  // A push on +z at the +x side turns +z toward -x: a negative turn about y.
  EXPECT_LT(body->angularVelocity().y, -1.0f);
  EXPECT_GT(body->velocity().z, 0.0f);
}

TEST_F(BodyTest, KinematicBodyIgnoresForcesAndGravity) {
  Rigidbody* body = Body("body", {0, 3, 0});
  body->SetKinematic(true);
  body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  // A velocity set on a kinematic body is dropped, not kept for later, and the position must stay
  // exactly equal.
  body->SetVelocity({1, 0, 0});
  Seconds(1);
  EXPECT_EQ(body->transform().position(), Vector3(0, 3, 0));
  EXPECT_EQ(body->velocity(), Vector3::Zero());
}

TEST_F(BodyTest, KinematicToDynamicAndBackKeepsTheBodyInPlace) {
  // As a block is put back: kinematic, stopped, placed, then dynamic and stopped again.
  Ground();
  Rigidbody* block = Body("block", {2, 0.5f, 1});
  Seconds(1);
  // Taken after a second of settling, so the block is put back at its true resting height and does
  // not drop or get pushed out when it turns dynamic.
  const Vector3 rest = block->transform().position();
  block->SetVelocity({3, 0, 0});
  block->SetAngularVelocity({0, 90, 0});
  block->SetKinematic(true);
  EXPECT_EQ(block->velocity(), Vector3::Zero());
  block->transform().SetPositionAndRotation(rest, Quaternion::Identity());
  // Turning dynamic again must not bring back the speed of 3 or the spin set before the body
  // became kinematic.
  block->SetKinematic(false);
  EXPECT_EQ(block->velocity(), Vector3::Zero());
  EXPECT_EQ(block->angularVelocity(), Vector3::Zero());
  Seconds(1);
  EXPECT_LT(Vector3::Distance(block->transform().position(), rest), 0.01f);
  EXPECT_LT(Quaternion::Angle(block->transform().rotation(), Quaternion::Identity()), 0.5f);
  EXPECT_LT(block->velocity().Magnitude(), 0.01f);
}

TEST_F(BodyTest, TeleportMovesBodyAndTransformAndKeepsVelocity) {
  Rigidbody* body = Body("body", {0, 0, 0});
  body->SetUseGravity(false);
  body->SetVelocity({1, 0, 0});
  body->SetPosition({5, 5, 5});
  EXPECT_EQ(body->transform().position(), Vector3(5, 5, 5));
  EXPECT_EQ(body->position(), Vector3(5, 5, 5));
  Steps(1);
  // One step at speed 1 adds 0.02 to the 5 it was placed at.
  EXPECT_NEAR(body->transform().position().x, 5.02f, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
}

TEST_F(BodyTest, DynamicBodyPlacedByCodeEveryFrameGoesWhereItIsPut) {
  // As a driving car: the transform and the body are set each frame, physics steps in between.
  Ground();
  Rigidbody* car = Body("car", {0, 0.5f, 0});
  Seconds(0.5f);
  for (int i = 1; i <= 60; ++i) {
    // Just x is replaced; y is whatever physics left, so the car keeps resting on the ground while
    // it is carried to 60 * 0.1 = 6.
    Vector3 p = car->transform().position();
    p.x = i * 0.1f;
    car->transform().SetPosition(p);
    car->SetPosition(p);
    Steps(1);
  }
  EXPECT_NEAR(car->transform().position().x, 6.0f, 0.01f);
  EXPECT_NEAR(car->transform().position().y, 0.5f, 0.01f);
}

TEST_F(BodyTest, TransformMovedByCodeTeleportsTheBodyBeforeTheStep) {
  Rigidbody* body = Body("body", {0, 0, 0});
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, 1});
  Steps(1);
  // The first step took z to 0.02 and this sets it back to 0. After the next step z must be 0.02
  // again; 0.04 would mean the body went on from its old place.
  body->transform().SetPosition({10, 0, 0});
  EXPECT_EQ(body->position(), Vector3(10, 0, 0));
  Steps(1);
  EXPECT_NEAR(body->transform().position().x, 10.0f, 1e-5f);
  EXPECT_NEAR(body->transform().position().z, 0.02f, 1e-4f);  // from where it was put, still moving
}

TEST_F(BodyTest, GravitySwitchAndDrag) {
  Rigidbody* floating = Body("floating", {0, 10, 0});
  floating->SetUseGravity(false);
  Rigidbody* falling = Body("falling", {5, 10, 0});
  Rigidbody* slowed = Body("slowed", {10, 10, 0});
  slowed->SetUseGravity(false);
  slowed->SetDrag(1);
  slowed->SetVelocity({0, 0, 4});
  Seconds(1);
  EXPECT_EQ(floating->transform().position().y, 10.0f);
  EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
  // With a drag of 1 the speed falls by a factor of e each second, from 4 to about 1.47. The
  // tolerance leaves room for the drag being applied in steps.
  EXPECT_NEAR(slowed->velocity().z, 4 * std::exp(-1.0f), 0.05f);
  // The body has hung motionless for a second, so the switch must set it falling even if it has
  // gone to sleep.
  floating->SetUseGravity(true);
  Steps(1);
  EXPECT_LT(floating->velocity().y, 0.0f);
}

TEST_F(BodyTest, ExplosionThrowsAwayAndUpwardAndFadesToNothingAtTheRadius) {
  struct Case {
    float centreX;  // blast centre on the x axis; the 1-unit box is centred at x = 0
    float radius;
    bool pushed;
  };
  const Case cases[] = {
      {-1.0f, 5.0f, true},   // 0.5 from the box's side
      {-3.0f, 5.0f, true},   // 2.5 from the side: weaker
      {-6.0f, 5.0f, false},  // 5.5 from the side: out of reach
      {-1.0f, 0.0f, false},  // no radius, no blast
  };
  // Each pushed case must end slower than the one before, so the pushed cases have to stay ordered
  // from near to far; infinity lets the first one pass.
  float previousSpeed = kInfinity;
  for (const Case& c : cases) {
    Rigidbody* body = Body("body", {0, 0.5f, 0});
    body->SetUseGravity(false);
    // The blast is level with the box's centre, so any upward speed comes from the last argument,
    // the upward modifier.
    body->AddExplosionForce(500, {c.centreX, 0.5f, 0}, c.radius, 1.0f);
    Steps(1);
    const Vector3 v = body->velocity();
    if (c.pushed) {
      EXPECT_GT(v.x, 0.0f) << c.centreX;  // away from the centre
      EXPECT_GT(v.y, 0.0f) << c.centreX;  // lifted by the modifier
      EXPECT_LT(v.Magnitude(), previousSpeed) << c.centreX;
      previousSpeed = v.Magnitude();
    } else {
      EXPECT_EQ(v, Vector3::Zero()) << c.centreX << " " << c.radius;
    }
    // The next case puts its box in the same spot, so this one must be gone before then; the step
    // completes the removal.
    Destroy(&body->gameObject());
    Steps(1);
  }
}

TEST_F(BodyTest, ThrownBodySettlesWithinAboutTwoSeconds) {
  Ground();
  Rigidbody* car = Body("car", {0, 0.5f, 0}, {1, 0.6f, 2});
  // The box is 0.6 high and starts 0.2 above the ground; half a second lets it land before the
  // blast.
  Seconds(0.5f);
  car->AddExplosionForce(250, car->position() + Vector3(0, 0, 1), 4, 1);
  Seconds(0.1f);
  EXPECT_GT(car->velocity().Magnitude(), 2.0f);
  Seconds(2);
  EXPECT_LT(car->velocity().Magnitude(), 0.01f);
  // The longest half-side is 1, so a box lying on any of its faces has its centre no higher than
  // 1.
  EXPECT_LT(car->transform().position().y, 1.01f);  // lying on a face, not floating
}

TEST_F(BodyTest, CollidersOnChildObjectsBelongToTheNearestBodyAbove) {
  Ground();
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({0, 3, 0});
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0, -1, 0});
  auto* childBox = child->AddComponent<BoxCollider>();
  EXPECT_EQ(childBox->attachedRigidbody(), nullptr);  // static until a body is added above
  // The collider existed before the body did, so adding a body must also take over colliders
  // already on the objects below it.
  auto* body = parent->AddComponent<Rigidbody>();
  EXPECT_EQ(childBox->attachedRigidbody(), body);
  Seconds(2);
  // The child's box rests on the ground, carrying the parent one unit above it.
  EXPECT_NEAR(child->transform().position().y, 0.5f, 0.01f);
  EXPECT_NEAR(parent->transform().position().y, 1.5f, 0.01f);
  // The box is now half a unit below the parent, so the parent has to come down from 1.5 to 0.5 +
  // 0.5 = 1, even if the body had fallen asleep.
  child->transform().SetLocalPosition({0, -0.5f, 0});  // moved by code within the body
  Seconds(2);
  EXPECT_NEAR(parent->transform().position().y, 1.0f, 0.01f);
  body->SetEnabled(false);
  EXPECT_EQ(childBox->attachedRigidbody(), nullptr);
}

TEST_F(BodyTest, BodyAsleepOnAStaticColliderWakesWhenItMovesOrGoes) {
  enum class Change { Move, SwitchOff, MakeTrigger };
  for (Change change : {Change::Move, Change::SwitchOff, Change::MakeTrigger}) {
    // The newest engine is the current one, so Box and Body build their objects in it and each
    // change starts from an empty scene. The fixture's Steps would drive the other engine, hence
    // the direct calls to fresh.Step.
    Engine fresh;
    BoxCollider* shelf = Box("shelf", {0, -0.5f, 0}, {4, 1, 4});
    Rigidbody* box = Body("box", {0, 0.5f, 0});
    for (int i = 0; i < 250; ++i) fresh.Step(0.02);
    ASSERT_TRUE(box->IsSleeping());
    // Each change takes the support away without touching the box, so a box that is not woken
    // would stay hanging at 0.5.
    switch (change) {
      case Change::Move: shelf->transform().SetPosition({10, -0.5f, 0}); break;
      case Change::SwitchOff: shelf->SetEnabled(false); break;
      case Change::MakeTrigger: shelf->SetTrigger(true); break;
    }
    // In half a second a free fall covers about 1.2 units, from 0.5 to about -0.7, which is past
    // the limit of -0.5.
    for (int i = 0; i < 25; ++i) fresh.Step(0.02);
    EXPECT_LT(box->position().y, -0.5f) << static_cast<int>(change);
  }
}

TEST_F(BodyTest, BodyWithoutPositiveMassIsRefused) {
  Rigidbody* body = Body("body", {0, 0, 0});
  body->SetMass(-1);
  // A refused mass leaves the previous one, here the default of 1, and is not clamped to some
  // small value.
  EXPECT_EQ(body->mass(), 1.0f);
  body->SetMass(0);
  EXPECT_EQ(body->mass(), 1.0f);
}

}  // namespace
