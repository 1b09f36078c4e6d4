/*
 * Checks the triangles built for images and text: where they lie, which part of a texture they
 * show, their colours and their grouping into batches. A test makes a widget, Item pairs it with a
 * screen rectangle, scale and colour, and Build turns the items into geometry that helpers reduce
 * to bounds or edge positions. The font is loaded by the first Build that wants it, so tests with
 * text look at font only after such a call and skip if it is still null. In these rectangles y
 * grows upwards.
 */
#include "platform/backend/sdl/ui_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/font_atlas.h"
#include "platform/backend/sdl/gl_renderer.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;

namespace {

struct Box {
  // Starts inside out, so that the first vertex sets all four sides; without vertices it stays
  // that way, with x0 above x1.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Box BoundsOf(const UiGeometry& g, size_t from = 0) {
  Box b;
  for (size_t i = from; i < g.vertices.size(); ++i) {
    const Vector2 p = g.vertices[i].position;
    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  }
  return b;
}

class UiGeometryTest : public enginetest::EngineTest {
 protected:
  template <class T>
  T* Widget() {
    return CreateUiObject("w")->AddComponent<T>();
  }
  static UiDrawItem Item(Graphic* g, Rect r, float scale = 1, Color c = Color::White()) {
    UiDrawItem item;
    item.graphic = g;
    item.screenRect = r;
    item.scale = scale;
    item.color = c;
    return item;
  }
  UiGeometry Build(const std::vector<UiDrawItem>& items, bool withFont = true) {
    // A loaded font is kept for the later calls of the test, while a load that gave null is tried
    // again. With withFont false the builder gets null even if a font is already there.
    if (withFont && !font) font = FontAtlas::Load(RendererSettings{}.fontFile);
    UiGeometry g;
    BuildUiGeometry(items, withFont ? font.get() : nullptr, g);
    return g;
  }
  std::unique_ptr<FontAtlas> font;
};

TEST_F(UiGeometryTest, ImagesCoverTheirVisibleShapeInTheirColour) {
  auto* image = Widget<Image>();
  image->SetType(ImageType::Filled);
  image->SetFillMethod(FillMethod::Horizontal);
  // Half of 300 pixels, starting at 100, puts the right edge at 250.
  image->SetFillAmount(0.5f);
  const Color tint{0.2f, 0.4f, 0.6f, 0.8f};
  UiGeometry g = Build({Item(image, {100, 200, 300, 50}, 1, tint)}, false);
  ASSERT_EQ(g.vertices.size(), 4u);
  EXPECT_EQ(g.indices.size(), 6u);
  const Box b = BoundsOf(g);
  EXPECT_FLOAT_EQ(b.x0, 100);
  EXPECT_FLOAT_EQ(b.x1, 250);
  EXPECT_FLOAT_EQ(b.y0, 200);
  EXPECT_FLOAT_EQ(b.y1, 250);
  EXPECT_EQ(g.vertices[0].color, tint);

  image->SetFillMethod(FillMethod::Radial360);
  image->SetFillAmount(0.3f);
  g = Build({Item(image, {0, 0, 100, 100})}, false);
  // A shape with n corners splits into n - 2 triangles of three indices each. The number of
  // corners depends on the fill, so the image is asked for it.
  EXPECT_EQ(g.indices.size(), 3 * (image->VisibleShape().size() - 2));

  image->SetFillAmount(0);  // nothing shows
  EXPECT_TRUE(Build({Item(image, {0, 0, 100, 100})}, false).indices.empty());
  // Filled again, so that the clear colour alone accounts for the empty result.
  image->SetFillAmount(1);  // invisible
  EXPECT_TRUE(Build({Item(image, {0, 0, 100, 100}, 1, Color::Clear())}, false).indices.empty());
}

// A 100 x 50 region at (20, 10) of a 200 x 100 texture, with borders.
std::shared_ptr<Sprite> RegionSprite(Vector4 border, float pixelsPerUnit = 100) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::FromPixels(200, 100, std::vector<uint8_t>(200 * 100 * 4, 255));
  sprite->rect = {20, 10, 100, 50};
  sprite->border = border;
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

// The texture coordinates at the corners of the geometry's bounding box.
Box UvBoundsOf(const UiGeometry& g) {
  Box b;
  for (const UiVertex& v : g.vertices)
    b = {std::min(b.x0, v.uv.x), std::min(b.y0, v.uv.y), std::max(b.x1, v.uv.x), std::max(b.y1, v.uv.y)};
  return b;
}

TEST_F(UiGeometryTest, SpritesMapTheirRegionOntoTheShownShape) {
  auto* image = Widget<Image>();
  const auto sprite = RegionSprite({});
  image->SetSprite(sprite);
  // u runs from 20 / 200 to 120 / 200. The v range noted here counts the region's rows from the
  // top: 1 - 60 / 100 = 0.4 and 1 - 10 / 100 = 0.9.
  const Rect uv = sprite->uvRect();  // u 0.1 .. 0.6, v 0.4 .. 0.9
  // In the filled case 0.4 of 300 pixels is 120, and 0.4 of the region's width of 0.5 takes u from
  // 0.1 to 0.3: the picture is cut off, not squeezed. No fill method is set, so the case relies on
  // the one an image starts with.
  const struct {
    const char* what;
    ImageType type;
    float fill;
    Box at, uv;
  } cases[] = {
      {"simple: the whole region over the rectangle", ImageType::Simple, 1, {0, 0, 300, 60},
       {uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax()}},
      {"filled from the left: the left part of the region", ImageType::Filled, 0.4f, {0, 0, 120, 60},
       {uv.xMin(), uv.yMin(), uv.xMin() + 0.4f * uv.width, uv.yMax()}},
      {"sliced without borders: one quad", ImageType::Sliced, 1, {0, 0, 300, 60},
       {uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    image->SetType(c.type);
    image->SetFillAmount(c.fill);
    const UiGeometry g = Build({Item(image, {0, 0, 300, 60})}, false);
    ASSERT_EQ(g.batches.size(), 1u);
    EXPECT_EQ(g.batches[0].texture, sprite->texture);
    const Box b = BoundsOf(g), t = UvBoundsOf(g);
    EXPECT_FLOAT_EQ(b.x1, c.at.x1);
    EXPECT_FLOAT_EQ(b.y1, c.at.y1);
    EXPECT_NEAR(t.x0, c.uv.x0, 1e-6f);
    EXPECT_NEAR(t.y0, c.uv.y0, 1e-6f);
    EXPECT_NEAR(t.x1, c.uv.x1, 1e-6f);
    EXPECT_NEAR(t.y1, c.uv.y1, 1e-6f);
  }
  // A kept aspect letterboxes the picture: 2:1 in a square.
  image->SetType(ImageType::Simple);
  // The region is 100 by 50, so in a square of 100 it is 50 tall, with 25 left over below and
  // above.
  image->SetPreserveAspect(true);
  const Box b = BoundsOf(Build({Item(image, {0, 0, 100, 100})}, false));
  EXPECT_FLOAT_EQ(b.y0, 25);
  EXPECT_FLOAT_EQ(b.y1, 75);
}

// The distinct x (or y) positions of the vertices, in order.
std::vector<float> Stops(const UiGeometry& g, bool alongX) {
  std::vector<float> out;
  for (const UiVertex& v : g.vertices) out.push_back(alongX ? v.position.x : v.position.y);
  std::sort(out.begin(), out.end());
  // unique merges only neighbours, hence the sort before it. The tolerance joins edges that
  // rounding has set slightly apart.
  out.erase(std::unique(out.begin(), out.end(), [](float a, float b) { return std::abs(a - b) < 1e-3f; }), out.end());
  return out;
}

TEST_F(UiGeometryTest, SlicedImagesKeepTheirBordersAtTheCanvasScale) {
  auto* image = Widget<Image>();
  image->SetType(ImageType::Sliced);
  // In the first case the left border is 10 * 0.5 = 5 wide, a stop at 105, and the right one 20 *
  // 0.5 = 10, a stop at 290. In the second, 200 pixels per unit halve the same borders. In the
  // third, 30 + 10 do not fit into 20, so they shrink to 15 and 5. That leaves no middle column,
  // and without top and bottom borders there is one row, hence two quads.
  const struct {
    const char* what;
    Vector4 border;  // left, bottom, right, top, sprite pixels
    float pixelsPerUnit, scale;
    Rect rect;
    std::vector<float> xs, ys;
    size_t quads;
  } cases[] = {
      {"borders at half scale", {10, 8, 20, 4}, 100, 0.5f, {100, 50, 200, 80}, {100, 105, 290, 300}, {50, 54, 128, 130}, 9},
      {"a denser sprite draws its borders smaller", {10, 8, 20, 4}, 200, 1, {0, 0, 200, 80}, {0, 5, 190, 200},
       {0, 4, 78, 80}, 9},
      {"borders wider than the rectangle shrink together", {30, 0, 10, 0}, 100, 1, {0, 0, 20, 80}, {0, 15, 20},
       {0, 80}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto sprite = RegionSprite(c.border, c.pixelsPerUnit);
    image->SetSprite(sprite);
    const UiGeometry g = Build({Item(image, c.rect, c.scale)}, false);
    EXPECT_EQ(g.indices.size(), c.quads * 6);
    const std::vector<float> xs = Stops(g, true), ys = Stops(g, false);
    ASSERT_EQ(xs.size(), c.xs.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-3f) << "x stop " << i;
    ASSERT_EQ(ys.size(), c.ys.size());
    for (size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], c.ys[i], 1e-3f) << "y stop " << i;
    // The borders take their own pixels of the region, wherever they are drawn.
    const Rect uv = sprite->uvRect();
    for (const UiVertex& v : g.vertices) {
      // With four stops the second is the inner edge of the left border, where u is 0.1 + 10 / 200
      // = 0.15 at whatever size it is drawn. With three stops both borders meet there, each with
      // its own u, so no single value would hold.
      if (std::abs(v.position.x - c.xs[1]) < 1e-3f && c.xs.size() == 4) {
        EXPECT_NEAR(v.uv.x, uv.x + c.border.x / 200, 1e-5f);
      }
    }
  }
}

TEST_F(UiGeometryTest, OutlineAndShadowAreCopiesOfTheLettersBehindThem) {
  auto* text = Widget<Text>();
  text->SetText("Hi");
  text->SetFontSize(40);
  const Color ink{1, 1, 0, 0.5f};
  const UiGeometry plain = Build({Item(text, {0, 0, 400, 100}, 0.5f, ink)});
  if (!font) GTEST_SKIP() << "the DejaVu font is not installed";
  const size_t letters = plain.indices.size() / 6;
  ASSERT_EQ(letters, 2u);

  text->SetOutlineWidth(4);
  text->SetOutlineColor({0, 0, 1, 0.8f});
  text->SetShadowOffset({6, -10});
  text->SetShadowColor({0, 0, 0, 0.6f});
  const UiGeometry styled = Build({Item(text, {0, 0, 400, 100}, 0.5f, ink)});
  // The shadow of the outlined letters (9 copies), the outline (8), then the letters.
  ASSERT_EQ(styled.indices.size() / 6, letters * (9 + 8 + 1));
  ASSERT_EQ(styled.batches.size(), 1u);
  // Copies follow one another with four vertices a letter: 0 to 8 are the shadow, 9 to 16 the
  // outline, 17 the letters. This order is what puts the shadow and the outline behind.
  const size_t perCopy = letters * 4;
  const auto copy = [&](size_t i) {
    UiGeometry part;
    part.vertices.assign(styled.vertices.begin() + static_cast<std::ptrdiff_t>(i * perCopy),
                         styled.vertices.begin() + static_cast<std::ptrdiff_t>((i + 1) * perCopy));
    return part;
  };
  // Copy 0 is the shadow moved by its offset alone, 6 * 0.5 = 3 and -10 * 0.5 = -5. Copy 9 is the
  // outline copy pushed right by the full width, 4 * 0.5 = 2.
  const Box letterBox = BoundsOf(plain), shadow = BoundsOf(copy(0)), rightRim = BoundsOf(copy(9)),
            last = BoundsOf(copy(17));
  // Offsets in canvas units, times the scale of 0.5.
  EXPECT_NEAR(shadow.x0 - letterBox.x0, 3, 1e-3f);
  EXPECT_NEAR(shadow.y0 - letterBox.y0, -5, 1e-3f);
  EXPECT_NEAR(rightRim.x0 - letterBox.x0, 2, 1e-3f);
  EXPECT_NEAR(last.x0, letterBox.x0, 1e-3f);
  // Their colours' alpha is multiplied like the letters'.
  EXPECT_EQ(styled.vertices[0].color, Color(0, 0, 0, 0.3f));
  // The ink's alpha of 0.5 turns the shadow's 0.6 into 0.3 and the outline's 0.8 into 0.4.
  EXPECT_EQ(styled.vertices[9 * perCopy].color, Color(0, 0, 1, 0.4f));
  EXPECT_EQ(styled.vertices.back().color, ink);

  // A clear outline colour draws no outline; a zero offset no shadow.
  text->SetOutlineColor(Color::Clear());
  // The outline's width and the shadow's colour stay set, so the clear colour and the zero offset
  // alone switch the copies off.
  text->SetShadowOffset({});
  EXPECT_EQ(Build({Item(text, {0, 0, 400, 100}, 0.5f, ink)}).indices.size(), plain.indices.size());
}

TEST_F(UiGeometryTest, TextIsPlacedByItsAlignment) {
  auto* text = Widget<Text>();
  text->SetText("Hello");
  text->SetFontSize(30);
  const Rect r{100, 100, 400, 200};
  const struct {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 upper, 1 middle, 2 lower
  } cases[] = {{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::LowerRight, 2, 2}};
  for (const auto& c : cases) {
    text->SetAlignment(c.anchor);
    const UiGeometry g = Build({Item(text, r)});
    if (!font) GTEST_SKIP() << "the DejaVu font is not installed";
    ASSERT_EQ(g.batches.size(), 1u);
    EXPECT_EQ(g.batches[0].texture, font->Face(30).texture());
    EXPECT_EQ(g.indices.size(), 5u * 6u);
    const Box b = BoundsOf(g);
    const float width = b.x1 - b.x0, height = b.y1 - b.y0;
    EXPECT_GT(width, 50);
    EXPECT_LT(height, 36);
    // Built from the measured width, so the test needs no font metrics: left starts at 100, right
    // at 500 less the width.
    const float expectedX[] = {r.x, r.x + (r.width - width) / 2, r.xMax() - width};
    EXPECT_NEAR(b.x0, expectedX[c.column], 4) << static_cast<int>(c.anchor);
    // The upper row has the larger y: 300 - 18 = 282, then 200 for the middle and 100 + 18 = 118
    // for the lower row. The bounds follow the shapes of the letters, hence the slack of 8 pixels.
    const float expectedMidY[] = {r.yMax() - 18, r.center().y, r.y + 18};
    EXPECT_NEAR((b.y0 + b.y1) / 2, expectedMidY[c.row], 8) << static_cast<int>(c.anchor);
  }
}

TEST_F(UiGeometryTest, TextScalesWithTheCanvasAndWrapsToItsWidth) {
  auto* text = Widget<Text>();
  text->SetText("Park every car");
  text->SetFontSize(40);
  const UiGeometry one = Build({Item(text, {0, 0, 2000, 400}, 1)});
  if (!font) GTEST_SKIP() << "the DejaVu font is not installed";
  // Rectangle and scale are halved together, so the width in canvas units stays the same and the
  // text should come out half as wide, give or take a few pixels.
  const UiGeometry half = Build({Item(text, {0, 0, 1000, 200}, 0.5f)});
  const Box a = BoundsOf(one), b = BoundsOf(half);
  EXPECT_NEAR((b.x1 - b.x0) * 2, a.x1 - a.x0, 6);

  const UiGeometry narrow = Build({Item(text, {0, 0, 150, 400}, 1)});
  const Box n = BoundsOf(narrow);
  EXPECT_LE(n.x1, 150 + 2);
  EXPECT_GT(n.y1 - n.y0, 2 * 40);  // three lines

  // A panel shrunk to nothing by its animation takes its labels with it.
  EXPECT_TRUE(Build({Item(text, {500, 300, 0, 0}, 0)}).vertices.empty());
}

TEST_F(UiGeometryTest, BatchesChangeOnlyWithTheTexture) {
  auto* a = Widget<Image>();
  auto* b = Widget<Image>();
  auto* label = Widget<Text>();
  label->SetText("x");
  // The two images have no texture and share a batch of 2 * 6 = 12 indices; the label's texture
  // starts the second. The last image has no texture either, but cannot join the first batch,
  // because it has to be drawn after the label.
  const UiGeometry g = Build({Item(a, {0, 0, 10, 10}), Item(b, {0, 0, 10, 10}), Item(label, {0, 0, 100, 100}),
                              Item(a, {0, 0, 10, 10})});
  if (!font) GTEST_SKIP() << "the DejaVu font is not installed";
  ASSERT_EQ(g.batches.size(), 3u);
  EXPECT_EQ(g.batches[0].indexCount, 12u);
  EXPECT_EQ(g.batches[0].texture, nullptr);
  EXPECT_NE(g.batches[1].texture, nullptr);
  // Batches are runs of one index list, so this one begins where the label's ends.
  EXPECT_EQ(g.batches[2].firstIndex, g.batches[1].firstIndex + g.batches[1].indexCount);

  // Without a font, text is left out.
  EXPECT_EQ(Build({Item(label, {0, 0, 100, 100})}, false).batches.size(), 0u);
}

}  // namespace
