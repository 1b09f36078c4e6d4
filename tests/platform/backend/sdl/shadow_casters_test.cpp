/*
 * Checks how shadow casters are gathered frame by frame into two sets of geometry, one kept
 * between frames and one collected anew, and how the latter gives the map texels to redraw. Tests
 * add draws to the fixture's frame, run some frames and read both sets. The collector carries its
 * history from frame to frame, so the counts passed to Frames and the edits made between them
 * decide what each expectation sees.
 */
#include "platform/backend/sdl/shadow_casters.h"

#include <gtest/gtest.h>

#include "platform/backend/sdl/draw_batches.h"

using namespace engine;

namespace {

std::shared_ptr<Mesh> Triangle() {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  m->SetTriangles({0, 1, 2});
  return m;
}

class ShadowCastersTest : public ::testing::Test {
 protected:
  ShadowCastersTest() {
    for (int k = 0; k < 3; ++k) lightBox.m[k][k] = 0.1f;  // x, y and z within -10..10
  }
  // The default mesh is built anew at each call, so casters share a mesh only if a test passes
  // one. Use the returned reference before adding the next caster, as growing the list may move
  // the draws.
  SceneDraw& Caster(int id, Vector3 at, std::shared_ptr<Mesh> mesh = Triangle()) {
    SceneDraw d;
    // The id becomes an address only to tell casters apart; no object lives there, so it must not
    // be dereferenced.
    d.source = reinterpret_cast<const void*>(static_cast<uintptr_t>(id));
    d.mesh = std::move(mesh);
    d.model = Matrix4::TRS(at, Quaternion::Identity(), {1, 1, 1});
    d.material = &material;
    d.castShadows = true;
    frame.opaque.push_back(d);
    return frame.opaque.back();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) casters.Collect(frame, lightBox);
  }

  Material material;
  FrameDraws frame;
  Matrix4 lightBox;
  ShadowCasters casters;
};

TEST_F(ShadowCastersTest, OnlyCastersInsideTheLightsViewAreTaken) {
  Caster(1, {0, 0, 0});
  Caster(2, {500, 0, 0});  // outside
  Caster(3, {1, 0, 0}).castShadows = false;
  auto big = std::make_shared<Mesh>();
  // One vertex over the limit makes this mesh large, although it has a single triangle: the
  // vertices count here, not the indices.
  big->SetVertices(std::vector<Vector3>(kBatchedMeshVertices + 1, Vector3{0, 0, 0}));
  big->SetTriangles({0, 1, 2});
  Caster(4, {0, 0, 0}, big);
  Frames(1);
  EXPECT_EQ(casters.moving().positions.size(), 3u);  // just caster 1, in world space
  EXPECT_EQ(casters.moving().indices.size(), 3u);
  EXPECT_EQ(casters.moving().singles.size(), 1u);   // the large one by its draw
  EXPECT_TRUE(casters.still().empty());
}

TEST_F(ShadowCastersTest, CastersThatStayPutJoinTheKeptLayerOnce) {
  Caster(1, {0, 0, 0});
  Caster(2, {2, 0, 0});
  Frames(1);
  EXPECT_TRUE(casters.stillChanged());  // the first frame draws the layer
  EXPECT_EQ(casters.moving().indices.size(), 6u);
  // With the frame above this makes kStillFrames in all, the last frame before the casters settle.
  Frames(kStillFrames - 1);
  EXPECT_EQ(casters.moving().indices.size(), 6u);  // not yet settled
  Frames(1);
  EXPECT_TRUE(casters.stillChanged());  // both join
  EXPECT_EQ(casters.still().indices.size(), 6u);
  EXPECT_TRUE(casters.moving().empty());
  Frames(1);
  EXPECT_FALSE(casters.stillChanged());  // and stay: nothing to draw again
  Frames(20);
  EXPECT_FALSE(casters.stillChanged());
}

TEST_F(ShadowCastersTest, ACasterThatMovesLeavesTheKeptLayer) {
  Caster(1, {0, 0, 0});
  Caster(2, {2, 0, 0});
  // One frame beyond the one in which both join, so the flag raised by joining has dropped before
  // the test makes its change.
  Frames(kStillFrames + 2);
  ASSERT_FALSE(casters.stillChanged());
  frame.opaque[0].model = Matrix4::TRS({0, 0, 1}, Quaternion::Identity(), {1, 1, 1});
  Frames(1);
  EXPECT_TRUE(casters.stillChanged());  // the layer loses it
  EXPECT_EQ(casters.still().indices.size(), 3u);
  EXPECT_EQ(casters.moving().indices.size(), 3u);
  EXPECT_FLOAT_EQ(casters.moving().positions[0].z, 1);
  Frames(1);  // it keeps still again, but must wait its turn
  EXPECT_FALSE(casters.stillChanged());
  EXPECT_EQ(casters.moving().indices.size(), 3u);
}

TEST_F(ShadowCastersTest, ANewLightViewOrAVanishedCasterRedrawsTheLayer) {
  Caster(1, {0, 0, 0});
  Caster(2, {2, 0, 0});
  Frames(kStillFrames + 2);
  ASSERT_FALSE(casters.stillChanged());
  // Shifts the view by 0.01 in x, which leaves both casters inside: the right corner of caster 2
  // goes from 0.3 to 0.31. The kept triangles stay the same, but a layer drawn through the old
  // matrix no longer fits.
  lightBox.m[3][0] = 0.01f;
  Frames(1);
  EXPECT_TRUE(casters.stillChanged());
  Frames(1);
  EXPECT_FALSE(casters.stillChanged());
  frame.opaque.pop_back();
  Frames(1);
  EXPECT_TRUE(casters.stillChanged());
  EXPECT_EQ(casters.still().indices.size(), 3u);
}

TEST_F(ShadowCastersTest, AMeshThatChangesInPlaceCountsAsMoving) {
  SceneDraw& d = Caster(1, {0, 0, 0});
  Frames(kStillFrames + 2);
  ASSERT_EQ(casters.still().indices.size(), 3u);
  // Same mesh object and same transform, only new vertices: comparing pointers and matrices alone
  // would miss it.
  d.mesh->SetVertices({{0, 0, 0}, {0, 2, 0}, {1, 0, 0}});
  Frames(1);
  EXPECT_TRUE(casters.stillChanged());
  EXPECT_EQ(casters.moving().indices.size(), 3u);
}

// The texels a map redraws around moving casters: their box through the light's view, with a
// margin, clamped to the map.
TEST_F(ShadowCastersTest, FootprintsCoverTheCastersTexelsAndStayOnTheMap) {
  auto big = std::make_shared<Mesh>();
  std::vector<Vector3> corners(kBatchedMeshVertices + 1, Vector3{0, 0, 0});
  // This one corner gives the bounds 0..1 in x and y, the same as the small triangle's, so both
  // kinds of mesh follow the same arithmetic.
  corners[1] = {1, 1, 0};
  big->SetVertices(corners);
  big->SetTriangles({0, 1, 2});
  // World x maps to texel (x + 10) * 5. At the origin the triangle covers 50..55, widened to
  // 47..58. At 9.5 it covers 97.5..102.5: 94.5 rounds down to 94 and the far side stops at 100. At
  // -10.5 the near side stops at 0, and 2.5 + 3 = 5.5 rounds up to 6.
  const struct {
    const char* what;
    Vector3 at;
    bool large;
    TexelRect expected;  // a 100-texel map over -10..10: five texels a unit, three of margin
  } cases[] = {
      {"in the middle", {0, 0, 0}, false, {47, 47, 58, 58}},
      {"over the right edge", {9.5f, 0, 0}, false, {94, 47, 100, 58}},
      {"over the bottom left corner", {-10.5f, -10.5f, 0}, false, {0, 0, 6, 6}},
      {"a large mesh by its bounds", {2, 2, 0}, true, {57, 57, 68, 68}},
  };
  for (const auto& c : cases) {
    frame.opaque.clear();
    Caster(1, c.at, c.large ? big : Triangle());
    // A new collector for each case, since the id repeats and a kept history would carry over from
    // the case before.
    casters = ShadowCasters();
    Frames(1);
    const TexelRect r = ShadowFootprint(casters.moving(), 100);
    EXPECT_EQ(std::vector<int>({r.x0, r.y0, r.x1, r.y1}),
              std::vector<int>({c.expected.x0, c.expected.y0, c.expected.x1, c.expected.y1}))
        << c.what;
  }
  EXPECT_TRUE(ShadowFootprint(ShadowGeometry(), 100).empty());
}

TEST(TexelRectTest, UnionsAndOverlapsIgnoreEmptyRects) {
  const TexelRect a{0, 0, 10, 10}, b{5, 5, 20, 8}, far{30, 30, 40, 40}, none;
  const TexelRect ab = a.United(b);
  EXPECT_EQ(std::vector<int>({ab.x0, ab.y0, ab.x1, ab.y1}), std::vector<int>({0, 0, 20, 10}));
  EXPECT_TRUE(a.Overlaps(b));
  EXPECT_FALSE(a.Overlaps(far));
  EXPECT_FALSE(a.Overlaps(none));
  // An empty side adds nothing, in either order.
  const TexelRect an = a.United(none), na = none.United(a);
  EXPECT_EQ(std::vector<int>({an.x0, an.x1, na.x0, na.x1}), std::vector<int>({0, 10, 0, 10}));
  EXPECT_TRUE(none.United(none).empty());
}

}  // namespace
