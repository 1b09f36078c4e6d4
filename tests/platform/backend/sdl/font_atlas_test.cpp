#include "platform/backend/sdl/font_atlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST_F(BakedFontTest, FacesMeasureTextAtTheirSizeWithoutBakingIt) {
  BakedFace& small = atlas->Face(20);
  const uint64_t unbaked = small.texture()->version();
  const float w20 = small.Width("Level");
  EXPECT_GT(w20, 20);
  EXPECT_NEAR(small.Width("LevelLevel"), 2 * w20, 1e-3f);
  EXPECT_FLOAT_EQ(small.Width(""), 0);
  EXPECT_EQ(small.texture()->version(), unbaked);
  // The same advances as the glyphs drawn.
  float drawn = 0;
  for (char c : std::string("Level")) drawn += small.Glyph(static_cast<unsigned char>(c)).advance;
  EXPECT_FLOAT_EQ(drawn, w20);
  const float w40 = atlas->Face(40).Width("Level");
  EXPECT_NEAR(w40 / w20, 2.0f, 0.15f);
  EXPECT_GT(atlas->Face(40).ascent(), 0);
  EXPECT_LT(atlas->Face(40).descent(), 0);
}

TEST_F(BakedFontTest, GlyphsItLacksDrawAsAQuestionMark) {
  BakedFace& face = atlas->Face(32);
  const GlyphQuad& unknown = face.Glyph(0x4E2D);  // a CJK character
  const GlyphQuad& question = face.Glyph('?');
  EXPECT_FLOAT_EQ(unknown.advance, question.advance);
  EXPECT_EQ(unknown.texels, question.texels);
  EXPECT_FLOAT_EQ(face.Width("\xE4\xB8\xAD"), question.advance);
  const GlyphQuad& e = face.Glyph(0xE9);  // Latin-1 is carried
  EXPECT_NE(e.texels, question.texels);
}

// The alpha of a face's texture, texel by texel.
std::vector<uint8_t> Coverage(const Texture& texture) {
  std::vector<uint8_t> alpha;
  const std::vector<uint8_t>& rgba = texture.pixels();
  for (size_t i = 3; i < rgba.size(); i += 4) alpha.push_back(rgba[i]);
  return alpha;
}

TEST_F(BakedFontTest, AGlyphIsBakedOnFirstUseIntoItsOwnTexels) {
  BakedFace& face = atlas->Face(23.6f);
  EXPECT_EQ(face.pixelSize(), 24);
  EXPECT_EQ(&atlas->Face(24.2f), &face);
  EXPECT_EQ(atlas->Face(1).pixelSize(), 4);
  const std::shared_ptr<Texture> texture = face.texture();
  const uint64_t before = texture->version();
  for (uint8_t a : Coverage(*texture)) ASSERT_EQ(a, 0) << "a face baked before any text asked";

  const GlyphQuad a = face.Glyph('A');
  ASSERT_EQ(face.texture(), texture);
  EXPECT_GT(texture->version(), before);
  const std::optional<TexelRect> changed = texture->ChangedSince(before);
  ASSERT_TRUE(changed);
  const TexelRect& t = a.texels;
  EXPECT_EQ(t.x1 - t.x0, static_cast<int>(a.x1 - a.x0));
  EXPECT_EQ(t.y1 - t.y0, static_cast<int>(a.y1 - a.y0));
  EXPECT_TRUE(changed->x0 <= t.x0 && changed->y0 <= t.y0 && changed->x1 >= t.x1 && changed->y1 >= t.y1);
  // Coverage inside its texels, none outside them.
  const std::vector<uint8_t> alpha = Coverage(*texture);
  const int w = texture->width();
  int inside = 0, outside = 0;
  for (int y = 0; y < texture->height(); ++y)
    for (int x = 0; x < w; ++x) {
      const bool in = x >= t.x0 && x < t.x1 && y >= t.y0 && y < t.y1;
      (in ? inside : outside) += alpha[static_cast<size_t>(y) * w + x] > 128;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  // Asked again, nothing is baked.
  const uint64_t baked = texture->version();
  EXPECT_EQ(face.Glyph('A').texels, t);
  EXPECT_EQ(texture->version(), baked);
  // A glyph's quad sits on the baseline: 'g' goes below it, 'A' does not.
  EXPECT_LT(face.Glyph('g').y0, 0);
  EXPECT_GE(a.y0, -1);
  // Its texture coordinates: v up from the bottom.
  const Rect uv = face.TextureRect(a);
  EXPECT_FLOAT_EQ(uv.x, static_cast<float>(t.x0) / w);
  EXPECT_FLOAT_EQ(uv.yMax(), 1.0f - static_cast<float>(t.y0) / texture->height());
}

// Each glyph sits in blocks of 4 x 4 texels of its own with a clear texel round it, so neither
// filtering nor the mipmap levels below (a quarter of the size at most) mix two glyphs; and when
// the glyphs outgrow the texture, they move to a larger one where they keep their texels, while
// the texture left behind keeps its pixels for what was laid out on it.
TEST_F(BakedFontTest, GlyphsKeepApartAndMoveWholeToALargerTexture) {
  BakedFace& face = atlas->Face(120);
  const std::shared_ptr<Texture> first = face.texture();
  const GlyphQuad w = face.Glyph('W');
  const std::vector<uint8_t> firstAlpha = Coverage(*first);
  std::string letters;
  for (char c = 'A'; c <= 'Z'; ++c) letters += c;
  for (char c = 'a'; c <= 'z'; ++c) letters += c;
  std::vector<TexelRect> boxes;
  std::shared_ptr<Texture> replaced;
  std::vector<uint8_t> replacedAlpha;
  for (char c : letters) {
    const std::shared_ptr<Texture> before = face.texture();
    std::vector<uint8_t> alpha = Coverage(*before);
    boxes.push_back(face.Glyph(static_cast<unsigned char>(c)).texels);
    if (face.texture() != before && !replaced) replaced = before, replacedAlpha = std::move(alpha);
  }
  ASSERT_NE(replaced, nullptr) << "the letters at 120 pixels fit the first texture: nothing grew";
  EXPECT_EQ(Coverage(*replaced), replacedAlpha);

  const auto blocks = [](const TexelRect& b) {
    return TexelRect{(b.x0 - 1) / 4, (b.y0 - 1) / 4, (b.x1 + 4) / 4, (b.y1 + 4) / 4};
  };
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GE(boxes[i].x0, 1);
    EXPECT_GE(boxes[i].y0, 1);
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const TexelRect a = blocks(boxes[i]), b = blocks(boxes[j]);
      EXPECT_TRUE(a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0)
          << letters[i] << " and " << letters[j] << " share a block of texels";
    }
  }
  // 'W' has the same coverage where it was.
  const std::vector<uint8_t> grown = Coverage(*face.texture());
  const TexelRect& t = face.Glyph('W').texels;
  ASSERT_EQ(t, w.texels);
  for (int y = t.y0; y < t.y1; ++y)
    for (int x = t.x0; x < t.x1; ++x)
      ASSERT_EQ(grown[static_cast<size_t>(y) * face.texture()->width() + x],
                firstAlpha[static_cast<size_t>(y) * first->width() + x]);
  // Dropped once a renderer has it, the picture is made again the same from the face's coverage.
  face.texture()->ReleasePixels();
  EXPECT_FALSE(face.texture()->pixelsDecoded());
  EXPECT_EQ(Coverage(*face.texture()), grown);
}

TEST(FontAtlasLoadTest, MissingOrBrokenFontsAreRefused) {
  EXPECT_EQ(FontAtlas::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(FontAtlas::Load("/etc/hostname"), nullptr);
}

}  // namespace
