#include "platform/backend/sdl/font_atlas.h"

#include <gtest/gtest.h>

#include "platform/backend/sdl/gl_renderer.h"

using namespace engine;

namespace {

TEST(FontAtlasTest, Utf8IsDecodedAndMalformedBytesBecomeReplacements) {
  const struct {
    std::string text;
    std::vector<uint32_t> codePoints;
  } cases[] = {
      {"Az", {'A', 'z'}},
      {"\xC3\xA9", {0xE9}},
      {"\xE2\x82\xAC!", {0x20AC, '!'}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xC3", {0xFFFD}},             // cut short at the end
      {"\xC3" "A", {0xFFFD, 'A'}},    // not a continuation byte
      {"\xFF" "b", {0xFFFD, 'b'}},    // never a lead byte
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> got;
    for (size_t i = 0; i < c.text.size();) got.push_back(NextCodePoint(c.text, i));
    EXPECT_EQ(got, c.codePoints) << c.text;
  }
}

class BakedFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    atlas = FontAtlas::Load(RendererSettings{}.fontFile);
    if (!atlas) GTEST_SKIP() << "the DejaVu font is not installed (fonts-dejavu-core)";
  }
  std::unique_ptr<FontAtlas> atlas;
};

TEST_F(BakedFontTest, FacesMeasureTextAtTheirSize) {
  const BakedFace& small = atlas->Face(20);
  const float w20 = small.Width("Level");
  EXPECT_GT(w20, 20);
  EXPECT_NEAR(small.Width("LevelLevel"), 2 * w20, 1e-3f);
  EXPECT_FLOAT_EQ(small.Width(""), 0);
  const float w40 = atlas->Face(40).Width("Level");
  EXPECT_NEAR(w40 / w20, 2.0f, 0.15f);
  EXPECT_GT(atlas->Face(40).ascent(), 0);
  EXPECT_LT(atlas->Face(40).descent(), 0);
}

TEST_F(BakedFontTest, GlyphsItLacksDrawAsAQuestionMark) {
  const BakedFace& face = atlas->Face(32);
  const GlyphQuad& unknown = face.Glyph(0x4E2D);  // a CJK character
  const GlyphQuad& question = face.Glyph('?');
  EXPECT_FLOAT_EQ(unknown.advance, question.advance);
  EXPECT_FLOAT_EQ(unknown.u0, question.u0);
  const GlyphQuad& e = face.Glyph(0xE9);  // Latin-1 is baked
  EXPECT_NE(e.u0, question.u0);
}

TEST_F(BakedFontTest, SizesRoundAndTheTextureHoldsCoverage) {
  const BakedFace& a = atlas->Face(23.6f);
  EXPECT_EQ(a.pixelSize(), 24);
  EXPECT_EQ(&atlas->Face(24.2f), &a);
  EXPECT_EQ(atlas->Face(1).pixelSize(), 4);
  const auto& pixels = a.texture()->pixels();
  ASSERT_EQ(pixels.size(), static_cast<size_t>(a.texture()->width()) * a.texture()->height() * 4);
  int covered = 0;
  for (size_t i = 3; i < pixels.size(); i += 4) covered += pixels[i] > 128;
  EXPECT_GT(covered, 1000);
  // Dropped once a renderer has it, the picture is made again the same from the face's coverage.
  const std::vector<uint8_t> first = pixels;
  a.texture()->ReleasePixels();
  EXPECT_FALSE(a.texture()->pixelsDecoded());
  EXPECT_EQ(a.texture()->pixels(), first);
  // A glyph's quad sits on the baseline: 'g' goes below it, 'A' does not.
  EXPECT_LT(a.Glyph('g').y0, 0);
  EXPECT_GE(a.Glyph('A').y0, -1);
}

TEST(FontAtlasLoadTest, MissingOrBrokenFontsAreRefused) {
  EXPECT_EQ(FontAtlas::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(FontAtlas::Load("/etc/hostname"), nullptr);
}

}  // namespace
