/*
 * Checks the gap between two rectangles over a table of placements: overlapping, nested, side by
 * side and turned. One test body builds both rectangles from a row and measures them in both
 * orders.
 */
#include "app/headless/footprint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector2;
using levelcheck::Gap;
using levelcheck::MakeFootprint;

struct GapCase {
  const char* name;
  Vector2 centerA, sizeA;
  float yawA;
  Vector2 centerB, sizeB;
  float yawB;
  float gap;
};

class FootprintGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(FootprintGap, MeasuresTheShortestDistance) {
  const GapCase& c = GetParam();
  const auto a = MakeFootprint(c.centerA, c.sizeA, c.yawA), b = MakeFootprint(c.centerB, c.sizeB, c.yawB);
  // The tolerance absorbs the rounding of float sines and cosines in turned rectangles.
  EXPECT_NEAR(Gap(a, b), c.gap, 1e-4f);
  EXPECT_NEAR(Gap(b, a), c.gap, 1e-4f) << "the gap does not depend on the order";
}

// Distance from the centre to a corner, about 0.707. In CornerToFace it cancels out: the corner
// lies at x 1.5, the other square's face at 0.5, gap 1.
const float kHalfDiagonal = std::sqrt(0.5f);  // of a unit square

// SideBySide: the centres are 1.6 apart in x, less two half widths of 0.55, which leaves 0.5.
// TurnedSideways: the long side reaches x 1, just where the unit square begins, so touching counts
// as 0.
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

}  // namespace
