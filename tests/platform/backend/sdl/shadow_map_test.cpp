// The shadow map on the offscreen driver, read back texel by texel.
#include "platform/backend/sdl/shadow_map.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/backend/sdl/gl_renderer.h"
#include "platform/backend/sdl/gpu_resources.h"
#include "tests/platform/backend/sdl/offscreen_gl.h"

using namespace engine;

namespace {

constexpr int kSize = 64;

// A flat square caster in the light's x-y plane, `half` wide each way.
std::shared_ptr<Mesh> Square(float half) {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

class ShadowMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL context: " << gl.failure;
    std::string error;
    ASSERT_TRUE(map.Create(kSize, error)) << error;
    gpu = std::make_unique<GpuResources>();
    for (int k = 0; k < 3; ++k) light.m[k][k] = 0.1f;  // x, y and depth within -10..10
  }
  void AddCaster(std::shared_ptr<Mesh> mesh, Vector3 at) {
    SceneDraw d;
    d.source = mesh.get();
    d.mesh = std::move(mesh);
    d.model = Matrix4::TRS(at, Quaternion::Identity(), {1, 1, 1});
    d.material = &material;
    d.castShadows = true;
    frame.opaque.push_back(d);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) map.Update(frame, light, *gpu, stats);
  }
  // The depth at the world point (x, y), 0..1: 1 where nothing casts.
  float DepthAt(float x, float y) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture(), 0);
    float depth = -1;
    const auto texel = [](float v) { return static_cast<int>((v * 0.1f * 0.5f + 0.5f) * kSize); };
    glReadPixels(texel(x), texel(y), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return depth;
  }

  gltest::OffscreenGl gl{64, 64};
  std::unique_ptr<GpuResources> gpu;
  ShadowMap map;
  Material material;
  FrameDraws frame;
  Matrix4 light;
  RenderStats stats;
};

// A small caster slides over a large still one: where it passes, the map is redrawn, and the
// large one must show there again, the small one only where it is now.
TEST_F(ShadowMapTest, RedrawsAroundAMovingCasterKeepTheStillOnesUnderIt) {
  AddCaster(Square(6), {0, 0, 0});          // depth 0.5
  AddCaster(Square(0.5f), {-7, 0, -5});     // nearer the light: depth 0.25
  Frames(kStillFrames + 2);                 // both kept
  ASSERT_NEAR(DepthAt(0, 0), 0.5f, 0.02f);
  for (int i = 0; i <= 28; ++i) {           // to x = 7, half a unit a frame
    frame.opaque[1].model = Matrix4::TRS({-7 + 0.5f * static_cast<float>(i), 0, -5}, Quaternion::Identity(), {1, 1, 1});
    Frames(1);
  }
  EXPECT_NEAR(DepthAt(7, 0), 0.25f, 0.02f);  // where it is
  for (float x : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f}) EXPECT_NEAR(DepthAt(x, 0), 0.5f, 0.02f) << "at " << x;
  EXPECT_NEAR(DepthAt(0, 3), 0.5f, 0.02f);  // out of its way
  EXPECT_FLOAT_EQ(DepthAt(-8, 0), 1.0f);     // where it started: nothing casts any more
}

TEST_F(ShadowMapTest, AMapWhereNothingMovesIsNotDrawnAgain) {
  AddCaster(Square(2), {0, 0, 0});
  Frames(1);
  EXPECT_GT(stats.shadowCasters, 0);
  Frames(kStillFrames + 1);  // it joins the kept casters: drawn once more
  stats = {};
  Frames(5);
  EXPECT_EQ(stats.shadowCasters, 0);
  EXPECT_NEAR(DepthAt(0, 0), 0.5f, 0.02f);
}

}  // namespace
