// Textures on the GPU: their file pixels leave the CPU once uploaded, and every later upload
// (a texture freed while unused, another renderer's context) still gets the picture.
#include "platform/backend/sdl/gpu_resources.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/texture.h"
#include "tests/platform/backend/sdl/offscreen_gl.h"
#include "tests/platform/render/test_png.h"
#include "tests/support/scratch_dir.h"

using namespace engine;

namespace {

class GpuResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL context: " << gl.failure;
    texture = Texture::FromFile(dir.Write("cells.png", enginetest::PngBytes()));
    ASSERT_NE(texture, nullptr);
    // As GL holds it: rows from the bottom.
    const std::vector<uint8_t>& top = texture->pixels();
    const size_t row = static_cast<size_t>(texture->width()) * 4;
    for (int y = texture->height() - 1; y >= 0; --y)
      upright.insert(upright.end(), top.begin() + static_cast<std::ptrdiff_t>(y * row),
                     top.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
    texture->ReleasePixels();
  }

  // The picture GL holds for the texture name, level 0.
  std::vector<uint8_t> OnGpu(unsigned int name) const {
    std::vector<uint8_t> rgba(upright.size());
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }

  static GLint Wrap(unsigned int name) {
    GLint wrap = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    return wrap;
  }

  gltest::OffscreenGl gl{64, 64};
  enginetest::ScratchDir dir;
  std::shared_ptr<Texture> texture;
  std::vector<uint8_t> upright;
};

TEST_F(GpuResourcesTest, AnUploadedFileTextureKeepsNoCopyAndIsUploadedAgainWhole) {
  auto gpu = std::make_unique<GpuResources>();
  const unsigned int name = gpu->TextureFor(texture, false);
  ASSERT_NE(name, gpu->whiteTexture());
  EXPECT_FALSE(texture->pixelsDecoded());
  EXPECT_EQ(OnGpu(name), upright);

  // Unused long enough to be freed, then drawn again.
  for (int frame = 0; frame < 400; ++frame) gpu->EndFrame();
  const unsigned int again = gpu->TextureFor(texture, false);
  EXPECT_EQ(OnGpu(again), upright);
  EXPECT_FALSE(texture->pixelsDecoded());

  // Another renderer, as after the context was made again.
  gpu = std::make_unique<GpuResources>();
  EXPECT_EQ(OnGpu(gpu->TextureFor(texture, false)), upright);
}

TEST_F(GpuResourcesTest, ChangingTheRepeatModeDoesNotDecodeAgain) {
  GpuResources gpu;
  const unsigned int name = gpu.TextureFor(texture, false);
  EXPECT_EQ(Wrap(name), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(gpu.TextureFor(texture, true), name);
  EXPECT_EQ(Wrap(name), GL_REPEAT);
  EXPECT_FALSE(texture->pixelsDecoded());
  EXPECT_EQ(OnGpu(name), upright);
}

TEST_F(GpuResourcesTest, PixelsSetAtRunTimeAreUploadedAndKept) {
  GpuResources gpu;
  gpu.TextureFor(texture, false);
  std::vector<uint8_t> set(upright.size(), 200);
  ASSERT_TRUE(texture->SetPixels(set));
  const unsigned int name = gpu.TextureFor(texture, false);
  EXPECT_EQ(OnGpu(name), set);
  EXPECT_TRUE(texture->pixelsDecoded());  // nowhere to make them again from
}

}  // namespace
