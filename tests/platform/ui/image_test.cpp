#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

class ImageTest : public UiTest {};

void ExpectShape(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "point " << i;
  }
}

TEST_F(ImageTest, VisibleShapeFollowsTypeMethodOriginAndAmount) {
  const std::vector<Vector2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const struct {
    const char* what;
    ImageType type;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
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

}  // namespace
