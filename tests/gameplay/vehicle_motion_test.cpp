/*
 * Drives the red vehicle of a one-car level through engine frames and checks how its route is
 * recorded, followed, finished and rewound. A route comes from DrawRoute, from RoutePoints filled
 * by hand or from a scripted drag; the tests then step frames and compare the transform with
 * RoutePoints and TargetPointIndex. The expected numbers assume frames of 1/60 second, so a change
 * of speed, spacing or reach fails here.
 */
#include <gtest/gtest.h>

#include "gameplay/car.h"
#include "gameplay/game_play.h"
#include "gameplay/goal.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/line_renderer.h"
#include "support/scenario_test.h"

using Vandrel::Game::Vehicle;
using engine::Vector2;
using engine::Vector3;

namespace {

class VehicleMotionTest : public gametest::ScenarioTest {};

TEST_F(VehicleMotionTest, RoutePointsAreKeptMoreThanTheSpacingApart) {
  StartLevel("one_car");
  Vehicle& v = vehicle("red");
  ASSERT_EQ(v.RoutePoints.size(), 1u);  // the start point, after the first run
  const Vector3 p0 = v.RoutePoints[0];
  EXPECT_FLOAT_EQ(p0.y, v.RouteLinePath->transform().position().y + 0.1f);
  ASSERT_EQ(p0.x, 0.0f);  // so that 0.2 along x is exactly 0.2 in floats
  // The spacing check is strict. The point at 0.2 is not stored, so the next one at 0.21 is again
  // measured from p0 and is the first to pass.
  v.DrawRoute({0.2f, 0, p0.z});
  EXPECT_EQ(v.RoutePoints.size(), 1u) << "exactly the spacing adds nothing";
  v.DrawRoute({0.21f, 0, p0.z});
  ASSERT_EQ(v.RoutePoints.size(), 2u);
  EXPECT_FLOAT_EQ(v.RoutePoints[1].y, p0.y) << "points sit at route height whatever the ground point's height";
  EXPECT_EQ(v.RouteLinePath->positionCount(), 2);
}

TEST_F(VehicleMotionTest, EachFrameCoversTheSpeedTimesTheFrameAcrossCorners) {
  StartLevel("one_car");
  Vehicle& v = vehicle("red");
  // A zigzag of points 0.05 apart (closer than a frame's 1/6): drawn directly, as the spacing
  // check would drop them.
  const Vector3 start = v.transform().position();
  // Replaces whatever the level start recorded. The first point is where the vehicle stands, so
  // reaching it costs none of the frame's distance.
  v.RoutePoints = {start};
  // x alternates between 0.05 and 0 while z climbs by 0.05, so each leg is about 0.0707 long and
  // every point is a corner.
  for (int i = 1; i <= 60; ++i) v.RoutePoints.push_back(start + Vector3{(i % 2) * 0.05f, 0, i * 0.05f});
  v.OnEndDrawRoute();
  float travelled = 0;
  int lastIndex = v.TargetPointIndex;
  Frames(1);
  // One frame passes several points and ends on its budget, measured along the route.
  EXPECT_GT(v.TargetPointIndex - lastIndex, 2);
  // Adds up the legs already passed, with heights left out. Here that is 0 to the start point plus
  // two legs of 0.0707.
  for (int i = 0; i < v.TargetPointIndex; ++i) {
    const Vector3 a = i == 0 ? start : v.RoutePoints[static_cast<size_t>(i - 1)];
    travelled += Vector3::Distance({a.x, 0, a.z}, {v.RoutePoints[static_cast<size_t>(i)].x, 0, v.RoutePoints[static_cast<size_t>(i)].z});
  }
  const Vector3 now = v.transform().position();
  // The target is the point still ahead, so the one before it is the last passed. The unfinished
  // leg adds about 0.0253, which brings the sum to 0.1667.
  const Vector3 prev = v.RoutePoints[static_cast<size_t>(v.TargetPointIndex - 1)];
  travelled += Vector3::Distance({prev.x, 0, prev.z}, {now.x, 0, now.z});
  EXPECT_NEAR(travelled, 10.0f / 60.0f, 1e-4f);
}

TEST_F(VehicleMotionTest, AFrameOfNoTimeMovesNothing) {
  StartLevel("one_car");
  DragFrom("red", {{0, 0}});
  // The vehicle has to be under way first; on a standing one the frame of no time would prove
  // nothing.
  Frames(10);
  Vehicle& v = vehicle("red");
  ASSERT_TRUE(v.Moving);
  const Vector3 before = v.transform().position();
  const int index = v.TargetPointIndex;
  session->engine().Step(0.0);
  EXPECT_EQ(v.transform().position(), before);
  EXPECT_EQ(v.TargetPointIndex, index);
}

TEST_F(VehicleMotionTest, ACarParksOnTheFrameItComesWithinReachOfItsGoal) {
  StartLevel("one_car");
  DragFrom("red", {{0, 1}, {0, 6}});
  Vehicle& v = vehicle("red");
  EXPECT_EQ(car("red").goal->gameObject().name(), "bayRed");
  EXPECT_EQ(v.RoutePoints.back().x, 0.0f);
  EXPECT_EQ(v.RoutePoints.back().z, 6.0f) << "the route ends on the goal's centre";
  // Stepping singly stops on the very frame that parks the car, so the distance below is the one
  // at parking. The limit of 200 turns a car that never arrives into a failure instead of an
  // endless loop.
  for (int i = 0; i < 200 && !car("red").IsInGoal; ++i) Frames(1);
  ASSERT_TRUE(car("red").IsInGoal);
  const Vector3 goal = car("red").goal->transform().position();
  EXPECT_LE(Vector3::Distance(v.transform().position(), goal), 0.1f);
  EXPECT_EQ(Snapshot()["vehicles"][0]["marker"], "hidden");
  EXPECT_GE(SoundCount("car_goal"), 1);
}

TEST_F(VehicleMotionTest, ARouteEndingOffTheGoalAsksForANewOneWithTheBigMarker) {
  StartLevel("one_car");
  DragFrom("red", {{0, -1}});
  EXPECT_EQ(Snapshot("released")["vehicles"][0]["marker"], "small");
  // At 10 units per second this allows 15 units, more than the route needs.
  Seconds(1.5);
  Vehicle& v = vehicle("red");
  EXPECT_TRUE(v.IsMoveEnd());
  // Moving therefore cannot tell whether a run is over; IsMoveEnd does.
  EXPECT_TRUE(v.Moving) << "the flag stays set after the run";
  EXPECT_NEAR(v.transform().position().z, v.RoutePoints.back().z, 1e-4f);
  EXPECT_EQ(Snapshot("over")["vehicles"][0]["marker"], "big");
  EXPECT_EQ(game().GameState, GameState::Gaming);
}

TEST_F(VehicleMotionTest, SlidingBackIsFastKinematicAndSnapsOntoTheStart) {
  StartLevel("one_car");
  Vehicle& v = vehicle("red");
  const Vector3 start = v.RoutePoints[0];
  // Put the car 20 units from its start, then rewind the lot by touching its marker.
  v.transform().SetPosition({start.x, v.transform().position().y, start.z + 20});
  Frames(1);
  // The pointer stays down during the whole slide and is released only at the end of the test.
  runner->Pointer(headless::PointerKind::Down, runner->ScreenPointOf(MarkerOf("red")));
  EXPECT_TRUE(v.MovingBack);
  int frames = 1;
  bool kinematicOnTheWay = false;
  while (v.MovingBack && frames < 120) {
    Frames(1);
    ++frames;
    // MovingBack is tested again because the last frame may end the slide and restore the body and
    // collider. One frame seen in the sliding state is enough.
    kinematicOnTheWay = kinematicOnTheWay || (v.MovingBack && v._rigidbody->isKinematic() && !v.Collider->enabled());
  }
  EXPECT_FALSE(v.MovingBack);
  EXPECT_TRUE(kinematicOnTheWay);
  // The slide covers about 19.5 units before the snap, 0.39 seconds or 24 frames. The tolerance
  // accepts roughly 21 to 27.
  EXPECT_NEAR(frames / 60.0, 0.4, 0.05) << "20 units at 50 per second";
  EXPECT_EQ(v.transform().position().x, start.x);
  EXPECT_EQ(v.transform().position().z, start.z) << "snapped onto the start once within 0.5";
  EXPECT_FALSE(v._rigidbody->isKinematic());
  EXPECT_TRUE(v.Collider->enabled());
  runner->Pointer(headless::PointerKind::Up, runner->lastPointer());
}

}  // namespace
