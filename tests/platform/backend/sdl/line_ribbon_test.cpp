#include "platform/backend/sdl/line_ribbon.h"

#include <gtest/gtest.h>

#include "platform/render/line_renderer.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;

namespace {

class LineRibbonTest : public enginetest::EngineTest {
 protected:
  // A line lying on the ground: its object turned so its x-y plane is the x-z plane.
  LineRenderer* GroundLine(const std::vector<Vector3>& points, float width = 0.4f) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->transform().SetEulerAngles({90, 0, 0});
    line->alignment = LineAlignment::TransformZ;
    line->startWidth = line->endWidth = width;
    line->SetPositions(points);
    return line;
  }
  GeometryBuffer Build(const LineRenderer& line, Vector3 camera = {0, 10, 0}) {
    GeometryBuffer out;
    AppendLineRibbon(line, camera, out);
    return out;
  }
};

TEST_F(LineRibbonTest, StraightLineIsAFlatStripOfItsWidth) {
  const GeometryBuffer g = Build(*GroundLine({{0, 0.1f, 0}, {0, 0.1f, 2}, {0, 0.1f, 4}}));
  ASSERT_EQ(g.vertices.size(), 6u);
  EXPECT_EQ(g.indices.size(), 12u);
  for (size_t i = 0; i < g.vertices.size(); i += 2) {
    const DrawVertex& a = g.vertices[i];
    const DrawVertex& b = g.vertices[i + 1];
    EXPECT_NEAR(Vector3::Distance(a.position, b.position), 0.4f, 1e-4f);
    EXPECT_NEAR(a.position.y, 0.1f, 1e-5f);  // it lies on the ground
    EXPECT_NEAR(a.normal.y, 1.0f, 1e-4f);   // and faces up
    EXPECT_NEAR(a.position.z, b.position.z, 1e-5f);
  }
}

TEST_F(LineRibbonTest, WidthAndColourFollowTheLengthAlongTheLine) {
  LineRenderer* line = GroundLine({{0, 0, 0}, {0, 0, 1}, {0, 0, 4}});
  line->startWidth = 1.0f;
  line->endWidth = 0.0f;
  line->startColor = {1, 0, 0, 1};
  line->endColor = {0, 0, 1, 1};
  const GeometryBuffer g = Build(*line);
  ASSERT_EQ(g.vertices.size(), 6u);
  // The middle point is a quarter of the way along.
  EXPECT_NEAR(Vector3::Distance(g.vertices[2].position, g.vertices[3].position), 0.75f, 1e-4f);
  EXPECT_NEAR(g.vertices[2].color.r, 0.75f, 1e-4f);
  EXPECT_NEAR(g.vertices[2].color.b, 0.25f, 1e-4f);
  EXPECT_NEAR(g.vertices[2].uv.x, 0.25f, 1e-4f);
}

// Colours by point replace the gradient, point for point, also past a repeated point that the
// ribbon skips; a list that does not match the points leaves the gradient.
TEST_F(LineRibbonTest, ColoursByPointFollowTheirPoints) {
  const Color red{1, 0, 0, 1}, grey{0.2f, 0.2f, 0.2f, 0.5f}, blue{0, 0, 1, 1};
  LineRenderer* line = GroundLine({{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
  line->capVertices = 2;
  line->colors = {red, red, grey, blue};
  GeometryBuffer g = Build(*line);
  ASSERT_EQ(g.vertices.size(), 6u + 2u * (1u + 4u));
  const Color expected[] = {red, red, grey, grey, blue, blue};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(g.vertices[i].color.g, expected[i].g) << i;
    EXPECT_EQ(g.vertices[i].color.b, expected[i].b) << i;
    EXPECT_EQ(g.vertices[i].color.a, expected[i].a) << i;
  }
  for (size_t i = 6; i < 11; ++i) EXPECT_EQ(g.vertices[i].color.r, 1.0f) << "the start cap is the first point's";
  for (size_t i = 11; i < 16; ++i) EXPECT_EQ(g.vertices[i].color.b, 1.0f) << "the end cap is the last point's";
  EXPECT_FALSE(line->IsOpaque()) << "a half-clear point makes the line transparent";

  line->colors = {grey, grey};
  line->startColor = line->endColor = red;
  g = Build(*line);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(g.vertices[i].color.r, 1.0f) << "two colours for four points: the gradient";
  EXPECT_TRUE(line->IsOpaque());
}

TEST_F(LineRibbonTest, CornersKeepTheWidthAndSharpTurnsAreLimited) {
  // A right angle: the mitre reaches sqrt(2) times half the width.
  GeometryBuffer g = Build(*GroundLine({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}}, 1.0f));
  EXPECT_NEAR(Vector3::Distance(g.vertices[2].position, {0, 0, 2}), 0.5f * std::sqrt(2.0f), 1e-3f);
  // Nearly back on itself: the corner's vertices stay within twice half the width.
  g = Build(*GroundLine({{0, 0, 0}, {0, 0, 2}, {0.05f, 0, 0}}, 1.0f));
  EXPECT_LE(Vector3::Distance(g.vertices[2].position, {0, 0, 2}), 1.0f + 1e-3f);
  EXPECT_LE(Vector3::Distance(g.vertices[3].position, {0, 0, 2}), 1.0f + 1e-3f);
}

TEST_F(LineRibbonTest, DegenerateLinesAddNothingAndRepeatedPointsAreSkipped) {
  EXPECT_TRUE(Build(*GroundLine({})).vertices.empty());
  EXPECT_TRUE(Build(*GroundLine({{1, 0, 1}})).vertices.empty());
  EXPECT_TRUE(Build(*GroundLine({{1, 0, 1}, {1, 0, 1}, {1, 0, 1}})).vertices.empty());
  const GeometryBuffer g = Build(*GroundLine({{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 1}}));
  EXPECT_EQ(g.vertices.size(), 4u);
  for (const DrawVertex& v : g.vertices) EXPECT_FALSE(std::isnan(v.position.x));
}

TEST_F(LineRibbonTest, RoundCapsAndClosedLoops) {
  LineRenderer* line = GroundLine({{0, 0, 0}, {0, 0, 2}});
  line->capVertices = 3;
  GeometryBuffer g = Build(*line);
  // Two rings, then per end a centre and capVertices + 2 rim points.
  EXPECT_EQ(g.vertices.size(), 4u + 2u * (1u + 5u));
  float farthestBack = 0;
  for (const DrawVertex& v : g.vertices) farthestBack = std::min(farthestBack, v.position.z);
  EXPECT_NEAR(farthestBack, -0.2f, 1e-4f);  // the start cap reaches half the width behind

  LineRenderer* square = GroundLine({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
  square->loop = true;
  square->capVertices = 3;  // loops have no ends
  g = Build(*square);
  EXPECT_EQ(g.vertices.size(), 10u);  // the first ring again at the end
  EXPECT_EQ(g.indices.size(), 4u * 6u);
}

TEST_F(LineRibbonTest, LocalPointsMoveWithTheObjectAndViewLinesFaceTheCamera) {
  LineRenderer* line = GroundLine({{0, 0, 0}, {0, 1, 0}});
  line->useWorldSpace = false;
  line->transform().SetPosition({5, 0, 0});
  // Turned 90 degrees about x, the local y axis points along world +z.
  GeometryBuffer g = Build(*line);
  EXPECT_NEAR(g.vertices[2].position.z, 1.0f, 1e-4f);
  EXPECT_NEAR((g.vertices[2].position.x + g.vertices[3].position.x) * 0.5f, 5.0f, 1e-4f);

  line->alignment = LineAlignment::View;
  g = Build(*line, {5, 10, 0.5f});
  for (const DrawVertex& v : g.vertices) EXPECT_GT(v.normal.y, 0.99f);  // towards the camera above
  EXPECT_NEAR(std::abs(g.vertices[0].position.x - g.vertices[1].position.x), 0.4f, 1e-3f);
}

}  // namespace
