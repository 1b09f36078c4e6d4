/*
 * Pins the numeric behaviour of the math types, comparing exactly where a function must land on a
 * value and with a tolerance where rounding is expected. The cases also fix conventions that
 * callers rely on: a left-handed space, angles in degrees, and Euler angles applied as Z, then X,
 * then Y. They share no state with each other; within the damping loop the caller keeps the
 * velocity from step to step.
 */
#include <gtest/gtest.h>

#include "platform/math/color.h"
#include "platform/math/curve.h"
#include "platform/math/matrix4.h"
#include "platform/math/quaternion.h"
#include "platform/math/scalar.h"
#include "platform/math/vector.h"
#include "tests/support/expect_near.h"

using namespace engine;
using enginetest::ExpectNear;

namespace {

TEST(Scalar, HelpersOnTheirEdges) {
  EXPECT_EQ(Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Clamp01(0.25f), 0.25f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, 2.0f), 4.0f);  // t is clamped
  EXPECT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_FLOAT_EQ(Repeat(370.0f, 360.0f), 10.0f);
  // Negative input wraps up into the range: -10 + 360 = 350, where a plain fmod would give -10.
  EXPECT_FLOAT_EQ(Repeat(-10.0f, 360.0f), 350.0f);
  // 1e-7 rounds to the next float above 1, so the two values differ by a single step and must
  // still count as equal.
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
}

TEST(Scalar, MoveTowardsLandsExactly) {
  EXPECT_EQ(MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
  EXPECT_EQ(MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
  // The step is a distance without a sign: a positive 0.5 moves down from 1 when the target is
  // lower.
  EXPECT_EQ(MoveTowards(1.0f, -1.0f, 0.5f), 0.5f);
  float v = 0.0f;
  // Six steps of 1/6 may round to just beside 1, so a seventh closes any gap. The result must then
  // be exactly 1, not a step past it.
  for (int i = 0; i < 7; ++i) v = MoveTowards(v, 1.0f, 1.0f / 6.0f);
  EXPECT_EQ(v, 1.0f);
}

TEST(Vector, MoveTowardsLandsExactlyOnTarget) {
  const Vector3 target{3, 0, 4};
  Vector3 p{0, 0, 0};
  p = Vector3::MoveTowards(p, target, 2.0f);
  // The target is 5 units away, so a step of 2 covers 2/5 of the path: 3 * 0.4 = 1.2 and 4 * 0.4 =
  // 1.6.
  ExpectNear(p, {1.2f, 0, 1.6f});
  p = Vector3::MoveTowards(p, target, 10.0f);
  EXPECT_EQ(p, target);
  // With no distance left, scaling the offset by its length would divide by zero; the target
  // itself must come back.
  EXPECT_EQ(Vector3::MoveTowards(target, target, 0.0f), target);
}

TEST(Vector, CrossFollowsTheLeftHandedAxes) {
  // right = up x forward in this space
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
  // A zero vector has no direction, and the result must be zero rather than NaN.
  EXPECT_EQ(Vector3{}.Normalized(), Vector3{});
}

TEST(Vector, SmoothDampConvergesWithoutOvershoot) {
  struct Case { float smoothTime, maxSpeed, dt; };
  // The cases cover a smooth time as short as one frame, a speed limit that binds and a coarse
  // step. In the third, 5 * 0.05 allows 0.25 per step, so 10 units need at least 40 of the 600
  // steps.
  for (const Case c : {Case{0.3f, 100.0f, 1 / 60.0f}, Case{1 / 60.0f, 100.0f, 1 / 60.0f}, Case{0.1f, 5.0f, 0.05f},
                       Case{0.5f, 1000.0f, 0.2f}}) {
    SCOPED_TRACE(testing::Message() << "smoothTime " << c.smoothTime << " maxSpeed " << c.maxSpeed);
    const Vector3 target{10, 0, 0};
    Vector3 pos{}, vel{};
    float last = 0.0f;
    for (int i = 0; i < 600; ++i) {
      pos = Vector3::SmoothDamp(pos, target, vel, c.smoothTime, c.maxSpeed, c.dt);
      EXPECT_LE(pos.x, 10.0f);
      EXPECT_GE(pos.x + 1e-6f, last);  // monotonic approach
      EXPECT_LE(pos.x - last, c.maxSpeed * c.dt + 1e-3f);
      last = pos.x;
    }
    EXPECT_NEAR(pos.x, 10.0f, 1e-3f);
  }
}

TEST(Vector, SmoothDampWithZeroStepStaysPut) {
  Vector3 vel{};
  // Dividing a distance by this zero step would not give a finite number, so the position must
  // come through unchanged.
  const Vector3 out = Vector3::SmoothDamp({1, 0, 0}, {5, 0, 0}, vel, 0.1f, 100.0f, 0.0f);
  ExpectNear(out, {1, 0, 0});
}

TEST(Quaternion, YawNinetyTurnsForwardIntoRight) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());  // pitch down
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
}

TEST(Quaternion, EulerRoundTrips) {
  // Pitches stay within 90 degrees of level, 350 being -10. A steeper pitch equals another set of
  // three angles, and the first check compares the angles themselves.
  const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 350, 5}, {80, 200, 300}, {0, 90, 0}, {350, 10, 20}};
  for (const Vector3& e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    const Quaternion q = Quaternion::Euler(e);
    ExpectNear(q.EulerAngles(), e, 1e-2f);
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(q.EulerAngles()), q), 1e-2f);
  }
}

TEST(Quaternion, EulerOrderIsZThenXThenY) {
  const Quaternion q = Quaternion::Euler(20, 30, 40);
  // The rightmost factor acts first: roll by 40, then pitch by 20, then yaw by 30.
  const Quaternion composed = Quaternion::AngleAxis(30, Vector3::Up()) * Quaternion::AngleAxis(20, Vector3::Right()) *
                              Quaternion::AngleAxis(40, Vector3::Forward());
  EXPECT_LT(Quaternion::Angle(q, composed), 1e-3f);
}

TEST(Quaternion, GimbalLockStillRebuildsTheRotation) {
  // At a pitch of 90, yaw and roll turn about the same axis, so the angles are not unique. Only
  // the rebuilt rotation is compared.
  const Quaternion q = Quaternion::Euler(90, 30, 0);
  EXPECT_LT(Quaternion::Angle(Quaternion::Euler(q.EulerAngles()), q), 1e-2f);
}

TEST(Quaternion, LookAndFromTo) {
  const Quaternion look = Quaternion::LookRotation({1, 0, 1});
  ExpectNear(look * Vector3::Forward(), Vector3{1, 0, 1}.Normalized());
  ExpectNear(look * Vector3::Up(), Vector3::Up());
  EXPECT_EQ(Quaternion::LookRotation(Vector3{}), Quaternion::Identity());
  // The view direction is parallel to up here, so their cross product is zero and cannot supply
  // the right axis.
  ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());

  ExpectNear(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Forward(), Vector3::Right());
  // Opposite vectors also have a zero cross product. Many half turns fit, so the check looks only
  // at where forward ends up.
  ExpectNear(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Forward(), Vector3::Back());
}

TEST(Quaternion, SlerpAndAngle) {
  const Quaternion a = Quaternion::Identity();
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
  EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), Quaternion::Slerp(a, b, 1.0f));
}

TEST(Matrix4, InverseUndoesTrs) {
  // The scale differs per axis, so the inverse has to undo translation, rotation and scale in the
  // right order to get the point back.
  const Matrix4 m = Matrix4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  const Vector3 p{0.5f, -1, 2};
  ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
}

TEST(Curve, EvaluatesAndClamps) {
  // The line runs from value 0 at time 0 to value 2 at time 1. Times outside it hold the nearer
  // end, and a curve without keys gives 0.
  const AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(-1), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(3), 2.0f);
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(1), 0.0f);
}

TEST(Color, LerpAndAlpha) {
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color(1, 0, 0, 1).WithAlpha(0.5f), Color(1, 0, 0, 0.5f));
}

}  // namespace
