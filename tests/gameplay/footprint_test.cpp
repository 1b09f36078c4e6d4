/*
 * Checks the ground geometry of turned rectangles against distances worked out by hand: the gap
 * between two footprints, and the distance from a footprint to a line segment. Both tests run over
 * a table of cases and repeat the measurement with the arguments swapped, since neither result may
 * depend on their order. Touching, crossing and lying inside all count as 0, never as a negative
 * depth.
 */
#include "gameplay/footprint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector2;
using Vandrel::Game::Distance;
using Vandrel::Game::Gap;
using Vandrel::Game::MakeFootprint;

struct GapCase {
  // Becomes the end of the test's name, so it must be unique within its table and made of letters
  // and digits without spaces.
  const char* name;
  Vector2 centerA, sizeA;
  // In degrees. The size is given before the turn, so at 90 the second measure lies along x.
  float yawA;
  Vector2 centerB, sizeB;
  float yawB;
  float gap;
};

class FootprintGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(FootprintGap, MeasuresTheShortestDistance) {
  const GapCase& c = GetParam();
  const auto a = MakeFootprint(c.centerA, c.sizeA, c.yawA), b = MakeFootprint(c.centerB, c.sizeB, c.yawB);
  EXPECT_NEAR(Gap(a, b), c.gap, 1e-4f);
  EXPECT_NEAR(Gap(b, a), c.gap, 1e-4f) << "the gap does not depend on the order";
}

// The root of 0.5 x 0.5 + 0.5 x 0.5, about 0.707: how far a corner of the square is from its
// centre.
const float kHalfDiagonal = std::sqrt(0.5f);  // of a unit square

// SideBySide: the centres are 1.6 apart in x, less two half widths of 0.55, leaves 0.5.
// TurnedSideways: 1.5 less a half length of 1 and a half width of 0.5 is 0, just touching;
// ignoring the turn would give 0.45. OneInsideTheOther has no edges that cross, so comparing edges
// alone would miss it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FootprintGap,
    ::testing::Values(GapCase{"Overlapping", {0, 0}, {1.1f, 2}, 0, {0.5f, 0.5f}, {1.1f, 2}, 0, 0},
                      GapCase{"OneInsideTheOther", {0, 0}, {4, 4}, 0, {0.5f, 0}, {1, 1}, 30, 0},
                      GapCase{"SideBySide", {0, 0}, {1.1f, 2}, 0, {1.6f, 0.3f}, {1.1f, 2}, 0, 0.5f},
                      GapCase{"OneBehindTheOther", {0, 0}, {1.1f, 2}, 0, {0, 3}, {1.1f, 2}, 0, 1},
                      // A car turned to face +x is 2 long across x.
                      GapCase{"TurnedSideways", {0, 0}, {1.1f, 2}, 90, {1.5f, 0}, {1, 1}, 0, 0},
                      GapCase{"TurnedSidewaysApart", {0, 0}, {1.1f, 2}, 90, {2, 0}, {1, 1}, 0, 0.5f},
                      // A square turned 45 degrees points a corner at the other's face.
                      GapCase{"CornerToFace", {0, 0}, {1, 1}, 0, {1.5f + kHalfDiagonal, 0}, {1, 1}, 45, 1},
                      GapCase{"CornerToCorner", {0, 0}, {1, 1}, 0, {2, 2}, {1, 1}, 0, std::sqrt(2.0f)}),
    [](const ::testing::TestParamInfo<GapCase>& info) { return std::string(info.param.name); });

// A route's stretch against a wall: how close the segment comes to the rectangle.
struct SegmentCase {
  const char* name;
  Vector2 a, b;
  float distance;
};

class FootprintSegment : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(FootprintSegment, MeasuresHowCloseTheSegmentComes) {
  // A wall 6 wide and 1 deep across the origin, and the same wall turned a quarter round.
  const SegmentCase& c = GetParam();
  const auto wall = MakeFootprint({0, 0}, {6, 1}, 0);
  EXPECT_NEAR(Distance(wall, c.a, c.b), c.distance, 1e-4f);
  EXPECT_NEAR(Distance(wall, c.b, c.a), c.distance, 1e-4f) << "the distance does not depend on the direction";
  const auto turned = MakeFootprint({0, 0}, {6, 1}, 90);
  // Turns a point the same way as a yaw of 90 turns a footprint: (0, 1) becomes (1, 0), so forward
  // becomes +x.
  const auto quarter = [](Vector2 p) { return Vector2{p.y, -p.x}; };
  EXPECT_NEAR(Distance(turned, quarter(c.a), quarter(c.b)), c.distance, 1e-4f) << "turned with the wall";
}

// PassesACorner comes nearest in mid-segment: from the wall's corner (3, 0.5) to (4, 1.5) is the
// root of 2, while both ends are 2 away. IsAPoint has no length, so a projection onto the segment
// must not divide by it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FootprintSegment,
    ::testing::Values(SegmentCase{"CrossesWithBothEndsOutside", {1, -3}, {1, 3}, 0},
                      SegmentCase{"CrossesAtASlant", {-5, -2}, {4, 2.5f}, 0},
                      SegmentCase{"EndsInside", {0, -3}, {0, 0.2f}, 0},
                      SegmentCase{"LiesInside", {-1, 0.1f}, {1, -0.1f}, 0},
                      SegmentCase{"RunsAlongTheFace", {-2, 1.5f}, {2, 1.5f}, 1},
                      SegmentCase{"StopsShortOfTheFace", {0, -3}, {0, -0.8f}, 0.3f},
                      SegmentCase{"PassesTheEnd", {4, -3}, {4, 3}, 1},
                      SegmentCase{"PassesACorner", {3, 2.5f}, {5, 0.5f}, std::sqrt(2.0f)},
                      SegmentCase{"IsAPoint", {0, 2}, {0, 2}, 1.5f}),
    [](const ::testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.name); });

}  // namespace
