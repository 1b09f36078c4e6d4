#include <gtest/gtest.h>

#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/car.h"
#include "gameplay/game_play.h"
#include "gameplay/goal.h"
#include "gameplay/item.h"
#include "gameplay/level.h"
#include "gameplay/manager.h"
#include "gameplay/vehicle.h"
#include "platform/core/engine.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "support/scenario_test.h"

using engine::Vector2;

namespace {

class RouteDrawingTest : public gametest::ScenarioTest {
 protected:
  std::vector<std::string> UndoStack() {
    std::vector<std::string> out;
    const engine::Json snap = Snapshot("undo");
    for (const auto& u : snap["undo"]) out.push_back(u.get<std::string>());
    return out;
  }
  int Coins() { return GGame::Game::User().Coins.Value(); }
};

TEST_F(RouteDrawingTest, AGoalOfAnotherColourIsPassedOver) {
  StartLevel("one_car");
  // From the red car's marker straight up over the blue bay into the red one.
  DragFrom("red", {{0, 2}, {0, 6}, {0, 8}});
  Vandrel::Game::Car& red = car("red");
  ASSERT_TRUE(red.goal);
  EXPECT_EQ(red.goal->gameObject().name(), "bayRed");
  const auto& last = vehicle("red").RoutePoints.back();
  EXPECT_EQ(last.x, 0.0f);
  EXPECT_EQ(last.z, 6.0f) << "the route ends at the red goal's centre; moves after it add nothing";
}

TEST_F(RouteDrawingTest, ReleasingWithoutMovingRewindsAndRecordsNothing) {
  StartLevel("two_cars");
  DragFrom("red", {{-3, 0}});
  ASSERT_EQ(UndoStack(), (std::vector<std::string>{"route:red", "run"}));
  Seconds(0.2);
  // Press and release on the blue marker: the lot rewinds, blue's route is its start alone.
  runner->Pointer(headless::PointerKind::Down, runner->ScreenPointOf(MarkerOf("blue")));
  runner->Pointer(headless::PointerKind::Up, runner->lastPointer());
  EXPECT_EQ(UndoStack(), (std::vector<std::string>{"route:red"})) << "the run record went with the touch";
  EXPECT_EQ(vehicle("blue").RoutePoints.size(), 1u);
  EXPECT_FALSE(vehicle("red").Moving);
  const engine::Vector3 redStart = vehicle("red").RoutePoints[0];
  EXPECT_NEAR(vehicle("red").transform().position().z, redStart.z, 1e-4f) << "red slid back to its start";
  Seconds(1);
  EXPECT_FALSE(vehicle("red").Moving) << "nothing starts without a drag";
}

TEST_F(RouteDrawingTest, DrawingAThenBDrivesBothFromTheirStarts) {
  StartLevel("two_cars");
  DragFrom("red", {{-3, 0}});
  Seconds(0.1);
  DragFrom("blue", {{3, 0}});
  EXPECT_TRUE(vehicle("red").Moving);
  EXPECT_TRUE(vehicle("blue").Moving);
  // A starts again from point 0: one frame after the release it is a frame's drive from it.
  const engine::Vector3 redStart = vehicle("red").RoutePoints[0];
  EXPECT_NEAR(engine::Vector3::Distance(vehicle("red").transform().position(), {redStart.x, 0, redStart.z}), 10.0f / 60,
              0.02f);
  EXPECT_EQ(UndoStack(), (std::vector<std::string>{"route:red", "route:blue", "run"}));
}

TEST_F(RouteDrawingTest, UndoTakesBackTheRunThenEachRouteAndCoinsComeBack) {
  StartLevel("two_cars");
  DragFrom("red", {{-3, 2}});  // through the coin at (-3, 0)
  DragFrom("blue", {{3, 2}});
  Seconds(1.2);
  ASSERT_EQ(Coins(), 1);
  game().Undo();  // the run: everything slides back, the coin is given back
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(vehicle("red").MovingBack);
  EXPECT_FALSE(game().Level->Coins[0]->IsEated());
  game().Undo();  // blue's route
  EXPECT_EQ(vehicle("blue").RoutePoints.size(), 1u);
  EXPECT_GT(vehicle("red").RoutePoints.size(), 1u);
  game().Undo();  // red's route
  EXPECT_EQ(vehicle("red").RoutePoints.size(), 1u);
  EXPECT_TRUE(UndoStack().empty());
  EXPECT_TRUE(game().HasUndo);
  game().HasUndo = false;
  game().Undo();  // a fourth press does nothing
  EXPECT_FALSE(game().HasUndo);
}

TEST_F(RouteDrawingTest, TouchingAMarkerGivesBackCoinsAndTheCarLeavesItsGoal) {
  StartLevel("two_cars");
  DragFrom("red", {{-3, 6}});
  Seconds(1.5);
  ASSERT_EQ(Coins(), 1);
  ASSERT_TRUE(car("red").IsInGoal);
  runner->Pointer(headless::PointerKind::Down, runner->ScreenPointOf(MarkerOf("blue")));
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(car("red").IsInGoal);
  ASSERT_TRUE(car("red").goal) << "the touched marker is blue's: only the drawn car's goal is cleared";
  const Vandrel::Game::Goal& bay = *game().Level->Goals[0];
  EXPECT_FALSE(bay._fill->enabled());
  EXPECT_TRUE(bay.Kuang->activeSelf());
  runner->Pointer(headless::PointerKind::Up, runner->lastPointer());
}

// The shared gravel effect is played at each vehicle's start when the level resets it; standing
// there it must not dust over the marker (and its colour mark), only along the drawn route.
TEST_F(RouteDrawingTest, TheGravelDustsOnlyWhileTheFingerDrags) {
  StartLevel("two_cars");
  ASSERT_TRUE(game().Manager && game().Manager->_gravelEffect);
  const engine::ParticleSystem& gravel = *game().Manager->_gravelEffect;
  Seconds(1);
  ASSERT_TRUE(gravel.isPlaying());
  EXPECT_EQ(gravel.particleCount(), 0) << "dust at a start marker nobody touches";
  DragFrom("red", {{-3, 0}});
  EXPECT_GT(gravel.particleCount(), 0) << "no dust along the drawn route";
  Seconds(1);
  EXPECT_EQ(gravel.particleCount(), 0) << "dust goes on where the finger lifted";
}

TEST_F(RouteDrawingTest, OddPlayChangesNothingAndNeverBreaks) {
  StartLevel("one_car");
  game().Undo();  // on an empty stack
  EXPECT_FALSE(game().HasUndo);
  // A drag that leaves the ground ends the route where it is; the car drives the partial route.
  DragFrom("red", {{0, 0}, {20, 0}});
  const size_t points = vehicle("red").RoutePoints.size();
  EXPECT_GT(points, 2u);
  for (const auto& p : vehicle("red").RoutePoints) EXPECT_LE(p.x, 6.0f);
  EXPECT_TRUE(vehicle("red").Moving);
  // Touches on nothing, or while the level loads or a result is shown, are ignored.
  runner->Pointer(headless::PointerKind::Down, {5, 5});
  runner->Pointer(headless::PointerKind::Up, {5, 5});
  EXPECT_EQ(vehicle("red").RoutePoints.size(), points);
  game().GameSuccess();
  runner->Pointer(headless::PointerKind::Down, runner->ScreenPointOf(MarkerOf("red")));
  runner->Pointer(headless::PointerKind::Up, runner->lastPointer());
  EXPECT_EQ(vehicle("red").RoutePoints.size(), points);
  game().NextLevel();  // a slide to the next level: touches while it loads do nothing
  runner->Pointer(headless::PointerKind::Down, runner->ScreenPointOf({0, -3.5f}));
  EXPECT_FALSE(game().IsPressed());
  runner->Pointer(headless::PointerKind::Up, runner->lastPointer());
  Seconds(1);
  EXPECT_TRUE(game().IsStageReady());
}

TEST_F(RouteDrawingTest, ARouteRecordOfAGoneVehicleIsPoppedAndIgnored) {
  StartLevel("two_cars");
  DragFrom("red", {{-3, 0}});
  engine::Destroy(&vehicle("red").gameObject());
  Frames(1);
  game().Undo();  // the run: rewinds what is left
  game().Undo();  // red's route: red is gone
  EXPECT_TRUE(UndoStack().empty());
  Frames(5);
}

TEST_F(RouteDrawingTest, ATouchInTheHallEntersPlayFirst) {
  StartLevel("one_car");
  game().GameState = GameState::Hall;
  runner->Pointer(headless::PointerKind::Down, runner->ScreenPointOf(MarkerOf("red")));
  EXPECT_EQ(game().GameState, GameState::Gaming);
  EXPECT_TRUE(game().IsPressed());
  runner->Pointer(headless::PointerKind::Up, runner->lastPointer());
}

}  // namespace
