#include "platform/backend/sdl/ui_geometry.h"

#include <gtest/gtest.h>

#include "platform/backend/sdl/font_atlas.h"
#include "platform/backend/sdl/gl_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;

namespace {

struct Box {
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
  EXPECT_EQ(g.indices.size(), 3 * (image->VisibleShape().size() - 2));

  image->SetFillAmount(0);  // nothing shows
  EXPECT_TRUE(Build({Item(image, {0, 0, 100, 100})}, false).indices.empty());
  image->SetFillAmount(1);  // invisible
  EXPECT_TRUE(Build({Item(image, {0, 0, 100, 100}, 1, Color::Clear())}, false).indices.empty());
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
    const float expectedX[] = {r.x, r.x + (r.width - width) / 2, r.xMax() - width};
    EXPECT_NEAR(b.x0, expectedX[c.column], 4) << static_cast<int>(c.anchor);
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
  const UiGeometry half = Build({Item(text, {0, 0, 1000, 200}, 0.5f)});
  const Box a = BoundsOf(one), b = BoundsOf(half);
  EXPECT_NEAR((b.x1 - b.x0) * 2, a.x1 - a.x0, 6);

  const UiGeometry narrow = Build({Item(text, {0, 0, 150, 400}, 1)});
  const Box n = BoundsOf(narrow);
  EXPECT_LE(n.x1, 150 + 2);
  EXPECT_GT(n.y1 - n.y0, 2 * 40);  // three lines
}

TEST_F(UiGeometryTest, BatchesChangeOnlyWithTheTexture) {
  auto* a = Widget<Image>();
  auto* b = Widget<Image>();
  auto* label = Widget<Text>();
  label->SetText("x");
  const UiGeometry g = Build({Item(a, {0, 0, 10, 10}), Item(b, {0, 0, 10, 10}), Item(label, {0, 0, 100, 100}),
                              Item(a, {0, 0, 10, 10})});
  if (!font) GTEST_SKIP() << "the DejaVu font is not installed";
  ASSERT_EQ(g.batches.size(), 3u);
  EXPECT_EQ(g.batches[0].indexCount, 12u);
  EXPECT_EQ(g.batches[0].texture, nullptr);
  EXPECT_NE(g.batches[1].texture, nullptr);
  EXPECT_EQ(g.batches[2].firstIndex, g.batches[1].firstIndex + g.batches[1].indexCount);

  // Without a font, text is left out.
  EXPECT_EQ(Build({Item(label, {0, 0, 100, 100})}, false).batches.size(), 0u);
}

}  // namespace
