/*
 * Checks the two pieces of geometry an image works out: the part of its area that a fill leaves
 * visible, and the rectangle its sprite is drawn in. Both tests run a table of cases through a
 * single reused Image, so each pass sets every property its table varies, and no case leans on the
 * one before. Neither needs a canvas, because the results are asked for directly.
 */
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

class ImageTest : public UiTest {};

// Points are compared in order, so a shape with the right corners but another starting point or
// direction fails. The size check returns from this helper before the loop could index past the
// shorter list.
void ExpectShape(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "point " << i;
  }
}

TEST_F(ImageTest, VisibleShapeFollowsTypeMethodOriginAndAmount) {
  // Corners in fractions of the rectangle with y upwards, anticlockwise from the lower left.
  const std::vector<Vector2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const struct {
    const char* what;
    ImageType type;
    FillMethod method;
    // Its meaning depends on the method: 0 and 1 are left and right for horizontal, bottom and top
    // for vertical, while radial fills use 0 to 3 for bottom, right, top and left.
    int origin;
    bool clockwise;
    float amount;
    // Radial shapes begin with the centre and then follow the edge. An eighth is 45 degrees, so
    // anticlockwise from the bottom middle (0.5, 0) it ends exactly at the corner (1, 0). A full
    // turn lists its starting edge point twice, first and last.
    std::vector<Vector2> shape;
  } cases[] = {
      {"simple ignores the fill", ImageType::Simple, FillMethod::Horizontal, 0, true, 0.3f, whole},
      {"sliced ignores the fill", ImageType::Sliced, FillMethod::Vertical, 0, true, 0.3f, whole},
      {"from the left", ImageType::Filled, FillMethod::Horizontal, 0, true, 0.25f, {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}},
      {"from the right", ImageType::Filled, FillMethod::Horizontal, 1, true, 0.25f, {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
      {"from the bottom", ImageType::Filled, FillMethod::Vertical, 0, true, 0.5f, {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}},
      {"from the top", ImageType::Filled, FillMethod::Vertical, 1, true, 0.5f, {{0, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}}},
      {"empty", ImageType::Filled, FillMethod::Horizontal, 0, true, 0, {}},
      {"amount above 1 is full", ImageType::Filled, FillMethod::Horizontal, 0, true, 3, whole},
      {"radial quarter clockwise from the top", ImageType::Filled, FillMethod::Radial360, 2, true, 0.25f,
       {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
      {"radial eighth anticlockwise from the bottom", ImageType::Filled, FillMethod::Radial360, 0, false, 0.125f,
       {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}}},
      {"radial half clockwise from the left", ImageType::Filled, FillMethod::Radial360, 3, true, 0.5f,
       {{0.5f, 0.5f}, {0, 0.5f}, {0, 1}, {1, 1}, {1, 0.5f}}},
      {"radial full", ImageType::Filled, FillMethod::Radial360, 1, false, 1,
       {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 0.5f}}},
  };
  GameObject* go = CreateUiObject("bar");
  Image* image = go->AddComponent<Image>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    image->SetType(c.type);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    ExpectShape(image->VisibleShape(), c.shape);
  }
}

TEST_F(ImageTest, PreservedAspectFitsTheSpriteInTheRectangleByThePivot) {
  // A 200 x 100 picture.
  auto sprite = Sprite::Whole(Texture::FromPixels(200, 100, std::vector<uint8_t>(200 * 100 * 4, 255)));
  const struct {
    const char* what;
    bool preserve;
    ImageType type;
    bool withSprite;
    Rect rect;
    Vector2 pivot;
    // The sprite is scaled by the smaller of the two side ratios, and the pivot shares out the
    // spare room. In a 300 × 100 rectangle at x 10 the picture stays 200 × 100, and pivot 1 puts
    // all 100 spare units on the left, giving x 110.
    Rect drawn;
  } cases[] = {
      {"too tall: centred up and down", true, ImageType::Simple, true, {0, 0, 100, 100}, {0.5f, 0.5f}, {0, 25, 100, 50}},
      {"too tall, pivot at the bottom", true, ImageType::Simple, true, {0, 0, 100, 100}, {0, 0}, {0, 0, 100, 50}},
      {"too wide, pivot at the right", true, ImageType::Filled, true, {10, 0, 300, 100}, {1, 0.5f}, {110, 0, 200, 100}},
      {"off", false, ImageType::Simple, true, {0, 0, 100, 100}, {0.5f, 0.5f}, {0, 0, 100, 100}},
      {"sliced images fill their rectangle", true, ImageType::Sliced, true, {0, 0, 100, 100}, {0.5f, 0.5f},
       {0, 0, 100, 100}},
      {"no sprite, no proportions", true, ImageType::Simple, false, {0, 0, 100, 100}, {0.5f, 0.5f}, {0, 0, 100, 100}},
  };
  GameObject* go = CreateUiObject("icon");
  Image* image = go->AddComponent<Image>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    image->SetPreserveAspect(c.preserve);
    image->SetType(c.type);
    image->SetSprite(c.withSprite ? sprite : nullptr);
    // The pivot comes from the transform, while the rectangle to fit into is passed to DrawnRect.
    static_cast<RectTransform&>(go->transform()).SetPivot(c.pivot);
    const Rect r = image->DrawnRect(c.rect);
    EXPECT_FLOAT_EQ(r.x, c.drawn.x);
    EXPECT_FLOAT_EQ(r.y, c.drawn.y);
    EXPECT_FLOAT_EQ(r.width, c.drawn.width);
    EXPECT_FLOAT_EQ(r.height, c.drawn.height);
  }
}

}  // namespace
