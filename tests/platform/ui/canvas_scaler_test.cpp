#include "platform/ui/canvas_scaler.h"

#include <gtest/gtest.h>

#include "platform/camera/screen.h"

#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

class CanvasScalerTest : public UiTest {};

TEST_F(CanvasScalerTest, ScaleFactorBlendsWidthAndHeightRatios) {
  using M = ScreenMatchMode;
  struct Case {
    Vector2 screen, reference;
    float match, scale;
    M mode = M::MatchWidthOrHeight;
  } const cases[] = {
      {{1080, 1920}, {1080, 1920}, 0, 1},
      {{540, 960}, {1080, 1920}, 0, 0.5f},
      {{540, 960}, {1080, 1920}, 1, 0.5f},
      {{1080, 2340}, {1080, 1920}, 0, 1},                  // tall phone, width kept
      {{1080, 2340}, {1080, 1920}, 1, 2340.0f / 1920},     // height kept
      {{1080, 2160}, {1080, 1920}, 0.5f, 1.0606602f},      // geometric mean of 1 and 1.125
      {{1080, 1920}, {1080, 1920}, 7, 1},                  // match outside 0..1 is clamped
      {{1080, 1920}, {0, 1920}, 0, 1},                     // an unusable reference scales nothing
      // Expand fits the whole reference on screen, Shrink fills the screen with it; the match is ignored.
      {{960, 720}, {1080, 1920}, 0, 0.375f, M::Expand},    // a wide window: by the height
      {{540, 1200}, {1080, 1920}, 1, 0.5f, M::Expand},     // a tall one: by the width
      {{960, 720}, {1080, 1920}, 1, 960.0f / 1080, M::Shrink},
      {{540, 1200}, {1080, 1920}, 0, 0.625f, M::Shrink},
      {{540, 960}, {0, 1920}, 0, 1, M::Expand},
  };
  GameObject* go = CreateUiObject("canvas");
  auto* scaler = go->AddComponent<CanvasScaler>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match << " mode "
                                    << static_cast<int>(c.mode));
    scaler->SetReferenceResolution(c.reference);
    scaler->SetMatchWidthOrHeight(c.match);
    scaler->SetScreenMatchMode(c.mode);
    EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.scale, 1e-5f);
  }
}

TEST_F(CanvasScalerTest, ScaledCanvasLaysOutInReferenceUnits) {
  Screen::SetSize(540, 1170);
  Canvas* canvas = MakeCanvas("canvas");
  canvas->gameObject().AddComponent<CanvasScaler>();  // 1080 × 1920, match width
  EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-6f);
  EXPECT_NEAR(canvas->size().x, 1080, 1e-3f);
  EXPECT_NEAR(canvas->size().y, 2340, 1e-3f);
  EXPECT_NEAR(static_cast<RectTransform&>(canvas->transform()).rect().height, 2340, 1e-3f);

  // A 200 × 100 button pinned 20 units in from the top-right corner.
  GameObject* button = CreateUiObject("button", &canvas->transform());
  auto& rt = static_cast<RectTransform&>(button->transform());
  rt.SetAnchorMin({1, 1});
  rt.SetAnchorMax({1, 1});
  rt.SetPivot({1, 1});
  rt.SetAnchoredPosition({-20, -20});
  rt.SetSizeDelta({200, 100});
  const Rect r = rt.screenRect();
  EXPECT_NEAR(r.xMax(), 540 - 10, 1e-3f);
  EXPECT_NEAR(r.yMax(), 1170 - 10, 1e-3f);
  EXPECT_NEAR(r.width, 100, 1e-3f);
  EXPECT_NEAR(r.height, 50, 1e-3f);

  // Without an enabled scaler, canvas units are pixels.
  canvas->GetComponent<CanvasScaler>()->SetEnabled(false);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  EXPECT_NEAR(rt.screenRect().width, 200, 1e-3f);
}

}  // namespace
