// Textures on the GPU: their file pixels leave the CPU once uploaded, and every later upload
// (a texture freed while unused, another renderer's context) still gets the picture.
#include "platform/backend/sdl/gpu_resources.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <vector>

#include "platform/backend/sdl/mipmaps.h"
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

// Rows from the top, every level: what the GPU holds must be the picture turned and its mipmaps,
// whether the level below the picture was made from its rows as they passed (an even height) or
// from the whole picture.
TEST_F(GpuResourcesTest, EveryLevelIsThePictureTurnedAndItsMipmaps) {
  const auto pattern = [](int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + i / 4 * 11);
    return rgba;
  };
  std::vector<std::shared_ptr<Texture>> textures = {texture};
  for (const auto& [w, h] : {std::pair{4, 4}, {5, 3}, {6, 2}, {1, 2}, {2, 1}, {3, 5}, {1, 1}})
    textures.push_back(Texture::FromPixels(w, h, pattern(w, h)));
  GpuResources gpu;
  for (const auto& t : textures) {
    const int w = t->width(), h = t->height();
    const std::vector<uint8_t> top = t->pixels();
    std::vector<MipLevel> expected = {{w, h, {}}};
    for (int y = h - 1; y >= 0; --y)
      expected[0].rgba.insert(expected[0].rgba.end(), top.begin() + static_cast<std::ptrdiff_t>(y) * w * 4,
                              top.begin() + static_cast<std::ptrdiff_t>(y + 1) * w * 4);
    for (MipLevel& level : MipLevelsBelow(w, h, top, true)) expected.push_back(std::move(level));
    t->ReleasePixels();

    glBindTexture(GL_TEXTURE_2D, gpu.TextureFor(t, false));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (size_t i = 0; i < expected.size(); ++i) {
      GLint lw = 0, lh = 0;
      glGetTexLevelParameteriv(GL_TEXTURE_2D, static_cast<GLint>(i), GL_TEXTURE_WIDTH, &lw);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, static_cast<GLint>(i), GL_TEXTURE_HEIGHT, &lh);
      ASSERT_EQ(std::pair(lw, lh), std::pair(expected[i].width, expected[i].height)) << w << "x" << h << " level " << i;
      std::vector<uint8_t> got(expected[i].rgba.size());
      glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA, GL_UNSIGNED_BYTE, got.data());
      EXPECT_EQ(got, expected[i].rgba) << w << "x" << h << " level " << i;
    }
  }
}

// The levels GL holds for a texture name, each as it reads back.
std::vector<std::vector<uint8_t>> Levels(unsigned int name, int count) {
  std::vector<std::vector<uint8_t>> levels;
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  for (int i = 0; i < count; ++i) {
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, i, GL_TEXTURE_HEIGHT, &h);
    levels.emplace_back(static_cast<size_t>(w) * h * 4);
    glGetTexImage(GL_TEXTURE_2D, i, GL_RGBA, GL_UNSIGNED_BYTE, levels.back().data());
  }
  return levels;
}

// A source texture that says which box changed gets that box again, and the texels below it in
// its mipmap levels, exactly as a whole upload of the changed picture makes them, wherever the box
// lies; a texture whose sides are not whole blocks of its levels is uploaded whole instead.
TEST_F(GpuResourcesTest, AChangedBoxGoesUpAloneWithTheLevelsBelowIt) {
  const struct {
    int width, height;
    TexelRect box;
    TexelRect read;  // what the upload asked the source for
  } cases[] = {
      {16, 12, {5, 2, 9, 7}, {4, 0, 12, 8}},      // inside, not on whole blocks
      {16, 12, {12, 8, 16, 12}, {12, 8, 16, 12}},  // in the corner
      {16, 12, {0, 0, 16, 12}, {0, 0, 16, 12}},    // all of it
      {10, 6, {1, 1, 3, 3}, {0, 0, 10, 6}},        // sides not whole blocks of 4: the whole picture
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> rgba(static_cast<size_t>(c.width) * c.height * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 13 + i / 7);
    TexelRect asked;
    const auto texture = Texture::FromSource(c.width, c.height, [&](const TexelRect& box, const Texture::RowSink& row) {
      asked = box;
      for (int y = box.y0; y < box.y1; ++y) row(y, rgba.data() + (static_cast<size_t>(y) * c.width + box.x0) * 4);
    });
    texture->SetMipLevels(3);
    GpuResources gpu;
    gpu.TextureFor(texture, false);
    GLint maxLevel = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, 2);

    for (int y = c.box.y0; y < c.box.y1; ++y)
      for (int x = c.box.x0; x < c.box.x1; ++x)
        for (int k = 0; k < 4; ++k) rgba[(static_cast<size_t>(y) * c.width + x) * 4 + k] ^= 0x5A;
    texture->SourceChanged(c.box);
    const unsigned int again = gpu.TextureFor(texture, false);
    EXPECT_EQ(asked, c.read) << c.width << "x" << c.height << " box " << c.box.x0 << "," << c.box.y0;
    GpuResources fresh;
    EXPECT_EQ(Levels(again, 3), Levels(fresh.TextureFor(texture, false), 3))
        << c.width << "x" << c.height << " box " << c.box.x0 << "," << c.box.y0;
  }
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
