// The edge smoothing pass of software renderers, and the scene's programs, on the offscreen
// driver.
#include "platform/backend/sdl/edge_smoothing.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/backend/sdl/scene_programs.h"
#include "tests/platform/backend/sdl/offscreen_gl.h"

using namespace engine;

namespace {

constexpr int kSize = 64;

class EdgeSmoothingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL context: " << gl.failure;
    std::string error;
    ASSERT_TRUE(smoothing.Create(error)) << error;
  }
  ~EdgeSmoothingTest() override {
    if (texture) glDeleteTextures(1, &texture);
  }

  // Grey levels of the picture `shade(x, y)` (y up) after the pass, as it reaches the window.
  std::vector<int> Smoothed(const std::function<uint8_t(int, int)>& shade) {
    std::vector<uint8_t> rgba(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        for (int c = 0; c < 3; ++c) rgba[(y * kSize + x) * 4 + c] = shade(x, y);
    if (!texture) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kSize, kSize);
    smoothing.Draw(texture, kSize, kSize);
    std::vector<uint8_t> out(kSize * kSize * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    std::vector<int> grey(kSize * kSize);
    for (int i = 0; i < kSize * kSize; ++i) grey[i] = out[i * 4];
    return grey;
  }
  static int At(const std::vector<int>& grey, int x, int y) { return grey[y * kSize + x]; }

  gltest::OffscreenGl gl{kSize, kSize};
  EdgeSmoothing smoothing;
  GLuint texture = 0;
};

TEST_F(EdgeSmoothingTest, FlatAreasAndStraightEdgesStayAsTheyAre) {
  const std::vector<int> flat = Smoothed([](int, int) { return uint8_t{90}; });
  for (int v : flat) ASSERT_EQ(v, 90);
  const std::vector<int> halves = Smoothed([](int, int y) { return uint8_t(y < 32 ? 0 : 255); });
  for (int x = 8; x < 56; ++x) {
    EXPECT_LE(At(halves, x, 31), 8) << x;  // a level edge has no steps to soften
    EXPECT_GE(At(halves, x, 32), 247) << x;
    EXPECT_EQ(At(halves, x, 20), 0) << x;
    EXPECT_EQ(At(halves, x, 44), 255) << x;
  }
}

// A shallow edge, dark below, rises one pixel every eight: each step is blended into a ramp.
TEST_F(EdgeSmoothingTest, StepsOfAShallowEdgeBecomeARamp) {
  const auto edge = [](int x) { return 24 + x / 8; };
  const std::vector<int> grey = Smoothed([&](int x, int y) { return uint8_t(y < edge(x) ? 0 : 255); });
  int blended = 0;
  for (int x = 8; x < 56; ++x) {
    for (int y = 0; y < kSize; ++y) {
      const int distance = std::abs(y - edge(x));
      if (distance >= 3) {  // away from it
        EXPECT_EQ(At(grey, x, y), y < edge(x) ? 0 : 255) << x << ", " << y;
      }
      const int v = At(grey, x, y);
      if (distance <= 1 && v > 24 && v < 231) ++blended;
    }
  }
  // Most columns along the edge show a blended pixel, in more than one shade.
  EXPECT_GT(blended, 30);
  std::vector<bool> shades(256, false);
  for (int x = 8; x < 56; ++x) shades[At(grey, x, edge(x))] = shades[At(grey, x, edge(x) - 1)] = true;
  int distinct = 0;
  for (bool s : shades) distinct += s ? 1 : 0;
  EXPECT_GE(distinct, 5);
}

TEST_F(EdgeSmoothingTest, EveryKindOfSceneSurfaceBuilds) {
  ScenePrograms programs;
  for (int bits = 0; bits < 16; ++bits) {
    const SurfaceKind kind{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    std::string error;
    EXPECT_NE(programs.For(kind, error), nullptr) << ScenePrograms::Defines(kind) << error;
  }
}

}  // namespace
