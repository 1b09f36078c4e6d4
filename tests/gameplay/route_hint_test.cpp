#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "gameplay/game_play.h"
#include "gameplay/route_hint.h"
#include "gameplay/vehicle.h"
#include "platform/core/strings.h"
#include "platform/render/line_renderer.h"
#include "support/scenario_test.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// A walled 12 x 20 lot with a wall 4 wide and 1 deep across its middle (x -2..2, z -0.5..0.5)
// and a crate (0.96 square) at (4, 0). The red car's marker is at (0, -3.5), the bulldozer's
// at (4, -3.5), the blue car's at (-4, -3.5).
const char* kLot = R"({"format": "level/1", "ground": [{"center": [0, 0], "size": [12, 20]}],
  "walls": [{"center": [0, 10.5], "size": [13, 1]}, {"center": [0, -10.5], "size": [13, 1]},
            {"center": [-6.5, 0], "size": [1, 20]}, {"center": [6.5, 0], "size": [1, 20]},
            {"center": [0, 0], "size": [4, 1]}],
  "cars": [{"id": "red", "color": "Red", "pos": [0, -6], "heading": 0},
           {"id": "blue", "color": "Blue", "pos": [-4, -6], "heading": 0}],
  "bulldozers": [{"id": "dozer", "pos": [4, -6], "heading": 0}],
  "blocks": [{"id": "crate", "pos": [4, 0]}],
  "goals": [{"id": "bayR", "color": "Red", "pos": [0, 8]}, {"id": "bayB", "color": "Blue", "pos": [-4, 8]}]})";

constexpr float kCarHalfWidth = 0.55f;
// How far from a boundary a point must be for the test to call it: the route's points sit where
// the finger's moves put them, not exactly on the boundary.
constexpr float kMargin = 0.1f;

class RouteHintTest : public gametest::ScenarioTest {
 protected:
  void SetUp() override { StartLevel(kLot); }
  Vandrel::Game::RouteHint& hint(const std::string& id) { return *vehicle(id).RouteLineHint; }

  // Checks every point of the vehicle's route against `blocked`, which says for a ground point
  // whether the lane there must be blocked (true), clear (false) or is too near a boundary to say.
  void ExpectStretches(const std::string& id, const std::function<std::optional<bool>(Vector2)>& blocked) {
    const Vandrel::Game::Vehicle& v = vehicle(id);
    Vandrel::Game::RouteHint& h = hint(id);
    ASSERT_TRUE(h._line && h._lane);
    ASSERT_GT(v.RoutePoints.size(), 10u);
    ASSERT_EQ(h._line->colors.size(), v.RoutePoints.size()) << "one colour per point of the line";
    ASSERT_EQ(h._lane->positions.size(), v.RoutePoints.size()) << "the lane follows the line";
    int checked = 0;
    for (size_t i = 0; i < v.RoutePoints.size(); ++i) {
      const Vector2 p{v.RoutePoints[i].x, v.RoutePoints[i].z};
      const std::optional<bool> want = blocked(p);
      if (!want) continue;
      ++checked;
      SCOPED_TRACE(engine::Concat(id, " point ", i, " at (", p.x, ", ", p.y, ")"));
      EXPECT_EQ(h.IsBlocked(i), *want);
      EXPECT_EQ(h._line->colors[i], *want ? h._blockedLineShade : engine::Color::White());
      EXPECT_EQ(h._lane->colors[i], *want ? h._blockedLaneColor : h._laneColor);
    }
    EXPECT_GT(checked, 10) << "the route's points are all near a boundary";
  }
};

// Blocked where the lane (half the car's width either side) reaches the box x0..x1, z0..z1.
std::optional<bool> LaneReaches(Vector2 p, float x0, float x1, float z0, float z1, float half) {
  const float dx = std::max({x0 - p.x, 0.0f, p.x - x1}), dz = std::max({z0 - p.y, 0.0f, p.y - z1});
  const float d = std::sqrt(dx * dx + dz * dz);
  if (std::fabs(d - half) < kMargin) return std::nullopt;
  return d < half;
}

TEST_F(RouteHintTest, ARouteThroughTheWallIsBlockedOnThatStretchAndOnlyThere) {
  DragFrom("red", {{0, -2}, {0, 4}});
  ExpectStretches("red", [](Vector2 p) { return LaneReaches(p, -2, 2, -0.5f, 0.5f, kCarHalfWidth); });
  EXPECT_FLOAT_EQ(hint("red")._lane->startWidth, 2 * kCarHalfWidth) << "the lane is as wide as the car";
}

TEST_F(RouteHintTest, ARouteRoundTheWallIsClearAllAlong) {
  // Past the wall's end with 0.9 to spare, and clear of the outer wall.
  DragFrom("red", {{0, -2}, {-2.9f, -1}, {-2.9f, 1.5f}});
  DragFrom("blue", {{-4, 4}});
  for (const char* id : {"red", "blue"}) {
    const Vandrel::Game::Vehicle& v = vehicle(id);
    for (size_t i = 0; i < v.RoutePoints.size(); ++i) EXPECT_FALSE(hint(id).IsBlocked(i)) << id << " point " << i;
    for (const engine::Color& c : hint(id)._line->colors) EXPECT_EQ(c, engine::Color::White()) << id;
  }
}

// The crate is in the way of a car, not of the bulldozer that pushes it; once the bulldozer's
// route runs into it, the bulldozer will have shoved it on before a car gets there. A route drawn
// earlier shows that as soon as the bulldozer's is drawn, and shows the crate again when it is taken back.
TEST_F(RouteHintTest, ACrateWarnsACarUntilABulldozersRouteClearsIt) {
  const auto redThroughTheCrate = [](Vector2 p) { return LaneReaches(p, 3.52f, 4.48f, -0.48f, 0.48f, kCarHalfWidth); };
  // The red car from its marker over to the crate's column and up through it.
  DragFrom("red", {{0, -2}, {4, -2}, {4, 4}});
  ExpectStretches("red", redThroughTheCrate);
  const int blocked = hint("red").BlockedCount();
  ASSERT_GT(blocked, 0);

  // The bulldozer up its column, past the crate to the left.
  DragFrom("dozer", {{4, -2}, {3.2f, 4}});
  EXPECT_EQ(hint("dozer").BlockedCount(), 0);
  EXPECT_GT(hint("dozer")._lane->startWidth, 2 * kCarHalfWidth) << "the bulldozer's lane is its own, wider";
  EXPECT_EQ(hint("red").BlockedCount(), 0) << "red's route, drawn before, no longer meets the crate";
  for (const engine::Color& c : hint("red")._lane->colors) EXPECT_EQ(c, hint("red")._laneColor);

  game().Undo();  // the run
  game().Undo();  // the bulldozer's route
  ASSERT_EQ(vehicle("dozer").RoutePoints.size(), 1u);
  ExpectStretches("red", redThroughTheCrate);
  EXPECT_EQ(hint("red").BlockedCount(), blocked);
}

// A quick drag puts far-apart points: both ends of a stretch that jumps the wall are clear, the
// stretch between them is not.
TEST_F(RouteHintTest, AStretchThatJumpsTheWallIsBlocked) {
  runner->Pointer(headless::PointerKind::Down, runner->ScreenPointOf(MarkerOf("red")));
  runner->Pointer(headless::PointerKind::Move, runner->ScreenPointOf({0, -2.5f}));
  runner->Pointer(headless::PointerKind::Move, runner->ScreenPointOf({0, 2.5f}));
  runner->Pointer(headless::PointerKind::Move, runner->ScreenPointOf({1, 4}));
  const Vandrel::Game::Vehicle& v = vehicle("red");
  ASSERT_EQ(v.RoutePoints.size(), 4u);
  const Vandrel::Game::RouteHint& h = hint("red");
  EXPECT_FALSE(h.IsBlocked(0));
  EXPECT_TRUE(h.IsBlocked(1));
  EXPECT_TRUE(h.IsBlocked(2));
  EXPECT_FALSE(h.IsBlocked(3));
  runner->Pointer(headless::PointerKind::Up, runner->lastPointer());

  // Drawing again starts a clean route.
  DragFrom("red", {{-0.5f, -3}});
  for (size_t i = 0; i < vehicle("red").RoutePoints.size(); ++i) EXPECT_FALSE(h.IsBlocked(i)) << "point " << i;
}

}  // namespace
