// Texture files, and the sprite and material descriptions.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "tests/support/scratch_dir.h"
#include "tests/platform/render/test_png.h"

using namespace engine;

namespace {


TEST(TextureTest, ReadsTheSizeNowAndThePixelsWhenAskedFor) {
  enginetest::ScratchDir dir;
  const auto file = dir.Write("cells.png", enginetest::PngBytes());
  const auto texture = Texture::FromFile(file);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(texture->height(), 2);
  // Opening the file gave the size without decoding; the call to pixels below is what decodes.
  EXPECT_FALSE(texture->pixelsDecoded());
  const std::vector<uint8_t>& px = texture->pixels();
  // 3 × 2 texels of 4 bytes. The first four bytes are the top left texel, the last four the bottom
  // right.
  ASSERT_EQ(px.size(), 3u * 2 * 4);
  EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(std::vector<uint8_t>(px.end() - 4, px.end()), (std::vector<uint8_t>{10, 20, 30, 40}));
}

TEST(TextureTest, MissingDamagedOrWrongSizedImages) {
  enginetest::ScratchDir dir;
  EXPECT_EQ(Texture::FromFile(dir.path() / "none.png"), nullptr);
  EXPECT_EQ(Texture::FromFile(dir.Write("text.png", "not an image at all")), nullptr);
  // A header that promises an image whose data is cut off: known size, no pixels.
  const auto cut = Texture::FromFile(dir.Write("cut.png", enginetest::PngBytes().substr(0, 40)));
  // The signature and header chunk of a PNG take 33 bytes, so 40 bytes keep the size and lose the
  // pixels. The failure shows when the pixels are asked for, as an empty vector.
  ASSERT_NE(cut, nullptr);
  EXPECT_TRUE(cut->pixels().empty());
  // A 2x2 texture needs 16 bytes, so 15 are refused.
  EXPECT_EQ(Texture::FromPixels(2, 2, std::vector<uint8_t>(15)), nullptr);
  const auto made = Texture::FromPixels(1, 1, {1, 2, 3, 4});
  const uint64_t v = made->version();
  // The wrong amount of data is refused; the accepted call after it raises the version, which
  // tells holders of the old pixels to take them again.
  EXPECT_FALSE(made->SetPixels({1, 2}));
  EXPECT_TRUE(made->SetPixels({5, 6, 7, 8}));
  EXPECT_GT(made->version(), v);
}

// A renderer drops pixels it has uploaded; whatever can make them again must give the same ones,
// and pixels that exist nowhere else must stay.
TEST(TextureTest, ReleasedPixelsComeBackFromWhereTheyCameFrom) {
  enginetest::ScratchDir dir;
  const auto file = Texture::FromFile(dir.Write("cells.png", enginetest::PngBytes()));
  ASSERT_NE(file, nullptr);
  // A copy is needed, because pixels returns the texture's own vector and the release empties it.
  const std::vector<uint8_t> decoded = file->pixels();
  file->ReleasePixels();
  EXPECT_FALSE(file->pixelsDecoded());
  EXPECT_EQ(file->pixels(), decoded);

  int made = 0;
  const std::vector<uint8_t> rgba = {9, 8, 7, 6, 5, 4, 3, 2};
  // The source hands over one row at a time with its number; a row one texel wide is 4 bytes. The
  // counter shows how often the texture had to come back to it.
  const auto source = Texture::FromSource(1, 2, [&](const TexelRect&, const Texture::RowSink& row) {
    ++made;
    row(0, rgba.data());
    row(1, rgba.data() + 4);
  });
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(made, 0);  // nothing made before it is asked for
  EXPECT_EQ(source->pixels(), rgba);
  // The second read is served from the pixels kept by the first, so the counter stays at 1 until
  // they are released.
  EXPECT_EQ(source->pixels(), rgba);
  EXPECT_EQ(made, 1);
  source->ReleasePixels();
  EXPECT_EQ(source->pixels(), rgba);
  EXPECT_EQ(made, 2);

  // Given or set at run time: nowhere to come back from, so a release keeps them.
  const auto given = Texture::FromPixels(1, 1, {1, 2, 3, 4});
  given->ReleasePixels();
  EXPECT_TRUE(given->pixelsDecoded());
  EXPECT_EQ(given->pixels(), (std::vector<uint8_t>{1, 2, 3, 4}));
  // Both textures could make their old pixels again, from the file or the source. Once SetPixels
  // has replaced them that would bring back the wrong picture, so a release must now keep what was
  // set.
  for (const auto& texture : {file, source}) {
    std::vector<uint8_t> set(texture->pixels().size(), 77);
    ASSERT_TRUE(texture->SetPixels(set));
    texture->ReleasePixels();
    EXPECT_EQ(texture->pixels(), set) << "a release brought back the pixels from before SetPixels";
  }
}

TEST(TextureTest, ASourceThatGivesTooFewRowsOrNoneGivesNoPixels) {
  const uint8_t pixel[4] = {1, 2, 3, 4};
  // A texture without width, or without a source function, is refused on creation. A source that
  // misbehaves shows up later, when its rows are read.
  EXPECT_EQ(Texture::FromSource(0, 1, [&](const TexelRect&, const Texture::RowSink& row) { row(0, pixel); }), nullptr);
  EXPECT_EQ(Texture::FromSource(1, 1, nullptr), nullptr);
  // Row 1 arrives without row 0 before it, so the whole result is dropped.
  const auto skips = Texture::FromSource(1, 2, [&](const TexelRect&, const Texture::RowSink& row) { row(1, pixel); });
  ASSERT_NE(skips, nullptr);
  EXPECT_TRUE(skips->pixels().empty());
  const auto short_ = Texture::FromSource(1, 2, [&](const TexelRect&, const Texture::RowSink& row) { row(0, pixel); });
  int rows = 0;
  // The row that did arrive was passed on before the shortage was known, so a caller has to check
  // the result even after receiving rows.
  EXPECT_FALSE(short_->ReadRows([&](int, const uint8_t*) { ++rows; }));
  EXPECT_EQ(rows, 1);
}

// A box of a texture is read from wherever its pixels are: a file, memory, or a source asked for
// that box alone.
TEST(TextureTest, ABoxIsReadFromTheFileMemoryOrSource) {
  enginetest::ScratchDir dir;
  const auto file = Texture::FromFile(dir.Write("cells.png", enginetest::PngBytes()));
  ASSERT_NE(file, nullptr);
  const std::vector<uint8_t> whole = file->pixels();
  // Released so that the file's box has to be read through from disk and not from kept pixels.
  file->ReleasePixels();
  std::vector<TexelRect> asked;
  // The source writes the rows of the box alone, each starting at the box's left edge: for x0 = 1
  // and y = 1 that is byte (1 × 3 + 1) × 4 = 16.
  const auto source = Texture::FromSource(3, 2, [&](const TexelRect& box, const Texture::RowSink& row) {
    asked.push_back(box);
    for (int y = box.y0; y < box.y1; ++y) row(y, whole.data() + (static_cast<size_t>(y) * 3 + box.x0) * 4);
  });
  const auto given = Texture::FromPixels(3, 2, whole);
  // The right and bottom sides are exclusive, so this box covers x of 1 and 2 in row 1, two texels
  // or 8 bytes.
  const TexelRect box{1, 1, 3, 2};  // green's neighbour below and the last pixel: black, (10, 20, 30, 40)
  const std::vector<uint8_t> expected = {0, 0, 0, 255, 10, 20, 30, 40};
  for (const auto& texture : {file, source, given}) {
    std::vector<uint8_t> got;
    std::vector<int> rows;
    ASSERT_TRUE(texture->ReadBox(box, [&](int y, const uint8_t* rgba) {
      rows.push_back(y);
      got.insert(got.end(), rgba, rgba + 8);
    }));
    // Rows are numbered from the top of the texture, not of the box, hence 1 and not 0.
    EXPECT_EQ(rows, std::vector<int>{1});
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(texture->ReadBox({0, 0, 4, 1}, [](int, const uint8_t*) {})) << "a box past the side";
  }
  EXPECT_FALSE(file->pixelsDecoded());  // read through, not kept
  // One request, for exactly the box: the one reaching past the side was refused before the source
  // was asked.
  EXPECT_EQ(asked, std::vector<TexelRect>{box});
}

// What a renderer holding an earlier version must take again.
TEST(TextureTest, ChangedBoxesAreRememberedUntilTheWholePictureChanges) {
  // The source reads this vector by reference, so a test can alter the picture behind the
  // texture's back and then report it with SourceChanged.
  std::vector<uint8_t> rgba(8 * 8 * 4, 0);
  const auto texture = Texture::FromSource(8, 8, [&](const TexelRect& box, const Texture::RowSink& row) {
    for (int y = box.y0; y < box.y1; ++y) row(y, rgba.data() + (static_cast<size_t>(y) * 8 + box.x0) * 4);
  });
  const uint64_t v0 = texture->version();
  // An empty box means that nothing changed; nullopt, as on the next line, means that the whole
  // picture has to be taken.
  EXPECT_EQ(texture->ChangedSince(v0), TexelRect{});
  EXPECT_EQ(texture->ChangedSince(v0 - 1), std::nullopt) << "older than anything remembered";

  // This read makes the texture keep its pixels, so the change below has something to discard.
  EXPECT_EQ(texture->pixels()[0], 0);
  rgba[0] = 9;
  texture->SourceChanged({0, 0, 2, 2});
  EXPECT_FALSE(texture->pixelsDecoded()) << "pixels kept from before the change";
  EXPECT_EQ(texture->pixels()[0], 9);
  const uint64_t v1 = texture->version();
  texture->SourceChanged({5, 6, 12, 12});  // clipped to the texture
  texture->SourceChanged({3, 3, 3, 5});    // empty: no change
  const uint64_t v2 = texture->version();
  EXPECT_GT(v1, v0);
  EXPECT_GT(v2, v1);
  // Several changes are joined into one enclosing box: since v0 the corners (0,0)-(2,2) and
  // (5,6)-(8,8) give the full 8x8, though most of it did not change. Since v1 the second box alone
  // counts.
  const struct {
    uint64_t since;
    std::optional<TexelRect> changed;
  } cases[] = {{v0, TexelRect{0, 0, 8, 8}}, {v1, TexelRect{5, 6, 8, 8}}, {v2, TexelRect{}}};
  for (const auto& c : cases) EXPECT_EQ(texture->ChangedSince(c.since), c.changed) << c.since;

  // Only the last few dozen changes are kept; a renderer further behind takes the whole picture.
  for (int i = 0; i < 100; ++i) texture->SourceChanged({1, 1, 2, 2});
  EXPECT_EQ(texture->ChangedSince(v2), std::nullopt);
  // Each change raises the version by one, so one version back leaves just the last box.
  EXPECT_EQ(texture->ChangedSince(texture->version() - 1), (TexelRect{1, 1, 2, 2}));

  // Pixels set at run time replace the source's: changes to it no longer count.
  ASSERT_TRUE(texture->SetPixels(std::vector<uint8_t>(8 * 8 * 4, 77)));
  const uint64_t set = texture->version();
  EXPECT_EQ(texture->ChangedSince(set - 1), std::nullopt);
  texture->SourceChanged({0, 0, 1, 1});
  // The texture no longer draws on its source, so a change reported there must neither raise the
  // version nor drop the pixels that were set.
  EXPECT_EQ(texture->version(), set);
  EXPECT_EQ(texture->pixels()[0], 77);
  // A texture without a source has no boxes to change.
  const auto given = Texture::FromPixels(1, 1, {1, 2, 3, 4});
  const uint64_t g = given->version();
  given->SourceChanged({0, 0, 1, 1});
  EXPECT_EQ(given->version(), g);
}

// Textures by content path for the description parsers.
struct Textures {
  std::map<std::string, std::shared_ptr<Texture>> byPath;
  // The returned function holds a pointer to this object, so it must not outlive it. An unknown
  // path gives null, which the parsers report as a missing texture.
  TextureLookup lookup() {
    return [this](const std::string& path) {
      const auto it = byPath.find(path);
      return it == byPath.end() ? nullptr : it->second;
    };
  }
};

TEST(SpriteTest, RegionPivotAndTextureCoordinates) {
  Textures textures;
  textures.byPath["UI/atlas"] = Texture::FromPixels(200, 100, std::vector<uint8_t>(200 * 100 * 4));
  std::string error;
  const auto sprite = ParseSpriteFile("UI/coin.sprite.json",
                                      R"({"format": "sprite/1", "texture": "UI/atlas", "rect": [50, 0, 100, 50],
                                          "pivot": [0.5, 0], "pixelsPerUnit": 50, "border": [4, 4, 4, 4]})",
                                      "UI/coin", textures.lookup(), error);
  ASSERT_NE(sprite, nullptr) << error;
  // The rect divided by the pixels per unit: 100 / 50 by 50 / 50.
  EXPECT_EQ(sprite->size(), Vector2(2, 1));
  EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0));
  EXPECT_EQ(sprite->border, Vector4(4, 4, 4, 4));
  // The top half of the image, its middle half across: v runs up from the bottom.
  EXPECT_EQ(sprite->uvRect(), Rect(0.25f, 0.5f, 0.5f, 0.5f));

  // Without a "texture" member the sprite's own content path, "UI/coin", is looked up. The rect
  // then defaults to the whole image and the scale to 100 pixels per unit.
  textures.byPath["UI/coin"] = Texture::FromPixels(4, 4, std::vector<uint8_t>(64));
  const auto whole = ParseSpriteFile("UI/coin.sprite.json", R"({"format": "sprite/1"})", "UI/coin",
                                     textures.lookup(), error);
  ASSERT_NE(whole, nullptr) << error;
  EXPECT_EQ(whole->rect, Rect(0, 0, 4, 4));
  EXPECT_EQ(whole->pixelsPerUnit, 100);
}

TEST(SpriteTest, ProblemsNameTheFileAndMember) {
  Textures textures;
  // The texture has the same path as the sprite parsed below, so cases that name no texture get
  // past the lookup to the member under test. The rect starting at 5 with a size of 10 ends at 15,
  // outside the 10x10 image.
  textures.byPath["a"] = Texture::FromPixels(10, 10, std::vector<uint8_t>(400));
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"[1, 2]", "a.sprite.json: expected an object, got [1,2]"},
      {"{oops", "a.sprite.json: the text is not valid JSON: parse error at line 1, column 2: syntax error "
                "while parsing object key - invalid literal; last read: '{o'; expected string literal"},
      {R"({"texture": "a"})", R"(a.sprite.json: member "format": missing (expected "sprite/1"))"},
      {R"({"format": "sprite/1", "texture": "b"})", R"(a.sprite.json: member "texture": no texture at "b")"},
      {R"({"format": "sprite/1", "rect": [5, 5, 10, 10]})",
       R"(a.sprite.json: member "rect": [5, 5, 10, 10] does not lie inside the 10x10 texture)"},
      {R"({"format": "sprite/1", "rect": [0, 0, 1]})", R"(a.sprite.json: member "rect": expected an array of 4 numbers, got [0,0,1])"},
      {R"({"format": "sprite/1", "pixelsPerUnit": 0})", R"(a.sprite.json: member "pixelsPerUnit": expected a number above 0, got 0)"},
      {R"({"format": "sprite/1", "pivot": "middle"})",
       R"(a.sprite.json: member "pivot": expected an array of 2 numbers, got the string "middle")"},
  };
  for (const auto& c : cases) {
    // Declared anew for each case, so a message left over from the one before cannot pass for this
    // one.
    std::string error;
    EXPECT_EQ(ParseSpriteFile("a.sprite.json", c.text, "a", textures.lookup(), error), nullptr) << c.text;
    // The whole message is compared, so changing its wording means changing the table too.
    EXPECT_EQ(error, c.error);
  }
}

TEST(MaterialTest, ReadsEveryMember) {
  Textures textures;
  textures.byPath["Textures/road"] = Texture::FromPixels(1, 1, {0, 0, 0, 255});
  std::string error;
  const auto m = ParseMaterialFile("Materials/road.material.json",
                                   R"({"format": "material/1", "color": [0.5, 0.25, 1], "texture": "Textures/road",
                                       "textureScale": [4, 2], "textureOffset": [0.5, 0], "blend": "Additive",
                                       "unlit": true})",
                                   textures.lookup(), error);
  ASSERT_NE(m, nullptr) << error;
  // Three numbers were given; the missing alpha becomes 1.
  EXPECT_EQ(m->color, Color(0.5f, 0.25f, 1, 1));
  // Compares pointers: the material shares the texture found by the lookup and makes no copy.
  EXPECT_EQ(m->mainTexture, textures.byPath["Textures/road"]);
  EXPECT_EQ(m->textureScale, Vector2(4, 2));
  EXPECT_EQ(m->textureOffset, Vector2(0.5f, 0));
  EXPECT_EQ(m->blend, MaterialBlend::Additive);
  EXPECT_TRUE(m->unlit);

  // Every member but "format" is optional; what follows are the defaults.
  const auto plain = ParseMaterialFile("m", R"({"format": "material/1"})", textures.lookup(), error);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->color, Color::White());
  EXPECT_EQ(plain->blend, MaterialBlend::Opaque);
  EXPECT_EQ(plain->mainTexture, nullptr);
}

TEST(MaterialTest, ProblemsNameTheFileAndMember) {
  // Left empty, so any texture path a case names cannot be found.
  Textures textures;
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"format": "material/2"})", R"(m.json: member "format": expected "material/1", got the string "material/2")"},
      {R"({"format": "material/1", "color": [1, 0]})", R"(m.json: member "color": expected [r, g, b] or [r, g, b, a], got [1,0])"},
      {R"({"format": "material/1", "blend": "glass"})",
       R"(m.json: member "blend": "glass" is not one of Opaque, Transparent, Additive)"},
      {R"({"format": "material/1", "unlit": 1})", R"(m.json: member "unlit": expected true or false, got the number 1)"},
      {R"({"format": "material/1", "texture": "missing"})", R"(m.json: member "texture": no texture at "missing")"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Values are not converted to fit: the number 1 is no substitute for true, and a colour of two
    // numbers is not filled up.
    EXPECT_EQ(ParseMaterialFile("m.json", c.text, textures.lookup(), error), nullptr) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(MaterialTest, CopyKeepsEverythingButTheName) {
  Material m;
  m.name = "slit";
  m.color = Color(0.1f, 0.2f, 0.3f, 0.4f);
  m.mainTexture = Texture::FromPixels(1, 1, {0, 0, 0, 0});
  m.blend = MaterialBlend::Transparent;
  m.unlit = true;
  m.textureScale = {2, 3};
  // The copy is a separate material that shares the texture, as the pointer comparison below
  // shows. The suffix in its name tells it from the original.
  const auto copy = m.Copy();
  EXPECT_EQ(copy->name, "slit (Instance)");
  EXPECT_EQ(copy->color, m.color);
  EXPECT_EQ(copy->mainTexture, m.mainTexture);
  EXPECT_EQ(copy->blend, m.blend);
  EXPECT_EQ(copy->unlit, m.unlit);
  EXPECT_EQ(copy->textureScale, m.textureScale);
}

}  // namespace
