/*
 * Checks which parts of the picture are reported for drawing again as a scene changes from frame
 * to frame. Update collects the scene and hands it to the fixture's SceneChanges, which remembers
 * between calls; the tests of single changes therefore call Update once first, to get the
 * whole-picture report of the first frame out of the way. Covers then asks whether a world point's
 * pixel lies in the result. The last test works on the rectangle list alone.
 */
#include "platform/backend/sdl/scene_changes.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/render_world.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 200, kHeight = 200;

class SceneChangesTest : public enginetest::EngineTest {
 protected:
  SceneChangesTest() {
    Screen::SetSize(kWidth, kHeight);  // the camera's picture is the one measured
    eye = GameObject::Create("eye")->AddComponent<Camera>();
    eye->transform().SetPosition({0, 0, -10});  // looking along +z at the origin
    left = Cube("left", {-3, 0, 0});
    right = Cube("right", {3, 0, 0});
  }
  MeshRenderer* Cube(const char* name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<MeshFilter>()->sharedMesh = CreatePrimitiveMesh(PrimitiveShape::Cube);
    auto* r = go->AddComponent<MeshRenderer>();
    // Each cube gets a material of its own, so recolouring one is no change to the other.
    r->sharedMaterial = std::make_shared<Material>();
    return r;
  }
  TexelRects Update() {
    CollectFrame(RenderWorld::Current(), eye, fallback, frame);
    return changes.Update(frame, kWidth, kHeight);
  }
  // Whether the pixel where the world point shows is among the rectangles.
  bool Covers(const TexelRects& rects, const Vector3& world) const {
    const Vector3 s = eye->WorldToScreenPoint(world);
    const float x = s.x, y = s.y;
    // x1 and y1 lie outside: a rectangle from 0 to 10 holds the pixels 0 to 9.
    for (const TexelRect& r : rects.rects())
      if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
  }

  Camera* eye = nullptr;
  MeshRenderer* left = nullptr;
  MeshRenderer* right = nullptr;
  Material fallback;
  FrameDraws frame;
  SceneChanges changes;
};

TEST_F(SceneChangesTest, TheFirstFrameAndANewViewAreDrawnWholeAndAStillOneNotAtAll) {
  TexelRects first = Update();
  ASSERT_EQ(first.rects().size(), 1u);
  EXPECT_EQ(first.area(), long{kWidth} * kHeight);
  EXPECT_TRUE(Update().empty());
  eye->transform().SetPosition({0.5f, 0, -10});
  EXPECT_EQ(Update().area(), long{kWidth} * kHeight);
  EXPECT_TRUE(Update().empty());
  // Nothing in the scene has changed since the empty update above; the whole picture comes back
  // only because the memory is dropped.
  changes.Forget();
  EXPECT_EQ(Update().area(), long{kWidth} * kHeight);
}

TEST_F(SceneChangesTest, AMovedThingMarksWhereItWasAndIsAndNothingElse) {
  Update();
  left->transform().SetPosition({-3, 2, 0});
  const TexelRects moved = Update();
  EXPECT_TRUE(Covers(moved, {-3, 0, 0}));
  EXPECT_TRUE(Covers(moved, {-3, 2, 0}));
  EXPECT_FALSE(Covers(moved, {3, 0, 0}));  // the other cube, far off
  EXPECT_LT(moved.area(), long{kWidth} * kHeight / 4);
}

TEST_F(SceneChangesTest, LooksAppearancesAndDisappearancesAreChanges) {
  Update();
  // The material is edited in place and the renderer still points to the same one, so comparing
  // pointers would not show this change.
  right->sharedMaterial->color = Color{1, 0, 0};
  EXPECT_TRUE(Covers(Update(), {3, 0, 0}));
  MeshRenderer* middle = Cube("middle", {0, 0, 0});
  EXPECT_TRUE(Covers(Update(), {0, 0, 0}));
  middle->SetEnabled(false);
  const TexelRects gone = Update();
  EXPECT_TRUE(Covers(gone, {0, 0, 0}));
  // The recolouring of this cube was reported two updates ago and must not be reported again.
  EXPECT_FALSE(Covers(gone, {3, 0, 0}));
}

// Bodies at rest quiver by millionths: no pixel shows it, until it adds up to a hair.
TEST_F(SceneChangesTest, AQuiverIsNoChangeUntilItAddsUp) {
  Update();
  int reported = 0, frames = 0;
  for (; frames < 1000 && reported == 0; ++frames) {
    // Each step is one millionth from the last, so a comparison with the previous frame alone
    // would never see a change. The sum has to be measured from where the cube was last drawn.
    left->transform().SetPosition({-3 + 1e-6f * static_cast<float>(frames + 1), 0, 0});
    reported += Update().empty() ? 0 : 1;
  }
  EXPECT_EQ(reported, 1);
  // The loop counts the update that reports as well, so the report must come with the cube 6 to 19
  // millionths from its start.
  EXPECT_GT(frames, 5);   // not at the first quiver
  EXPECT_LT(frames, 20);  // once it is more than a hair from where it was drawn
}

TEST(TexelRectsTest, OverlapsJoinAndPastTheMostTheCheapestPairDoes) {
  TexelRects rects;
  rects.Add({0, 0, 10, 10});
  rects.Add({50, 50, 60, 60});
  EXPECT_EQ(rects.rects().size(), 2u);
  // It overlaps both, and the three become the one box around them, 0 to 60 each way.
  rects.Add({5, 5, 55, 55});  // bridges both
  ASSERT_EQ(rects.rects().size(), 1u);
  EXPECT_EQ(rects.area(), 60L * 60);

  TexelRects many;
  // Squares of 5 with gaps of 15 between them: none overlap, so the three past the limit can only
  // be taken in by joining separate ones.
  for (int i = 0; i < static_cast<int>(TexelRects::kMost) + 3; ++i) many.Add({i * 20, 0, i * 20 + 5, 5});
  EXPECT_EQ(many.rects().size(), TexelRects::kMost);
  for (int i = 0; i < static_cast<int>(TexelRects::kMost) + 3; ++i) {  // every one still covered
    bool covered = false;
    for (const TexelRect& r : many.rects()) covered = covered || (r.x0 <= i * 20 && r.x1 >= i * 20 + 5);
    EXPECT_TRUE(covered) << i;
  }
  many.Add(TexelRect{});
  EXPECT_EQ(many.rects().size(), TexelRects::kMost);
}

}  // namespace
