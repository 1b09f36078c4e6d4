// The HUD as the desktop game draws it: its buttons and level label where the canvas lays them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/animation/animator.h"
#include "platform/backend/sdl/png_file.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/game_screen.h"
#include "screens/ui_manager.h"
#include "tests/desktop/desktop_fixture.h"

using namespace engine;

namespace {

bool Near(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.08f;
}

class HudRenderTest : public desktoptest::DesktopTest {
 protected:
  // The share of pixels of the colour on a grid over the rectangle.
  static float ShareOf(const gltest::Picture& p, const Rect& r, const Color& color) {
    int hits = 0, samples = 0;
    for (float x = r.x + 2; x < r.xMax() - 2; x += 3)
      for (float y = r.y + 2; y < r.yMax() - 2; y += 3, ++samples) hits += Near(p.At(x, y), color) ? 1 : 0;
    return samples ? static_cast<float>(hits) / static_cast<float>(samples) : 0;
  }
  static Rect ScreenRectOf(const Component& c) { return static_cast<RectTransform&>(c.transform()).screenRect(); }
};

TEST_F(HudRenderTest, TheButtonsAndTheLevelLabelAreDrawnWhereTheCanvasPutsThem) {
  StartAt(4);  // the shop button shows from level 3 on
  if (IsSkipped() || HasFatalFailure()) return;
  Frames(30);
  const gltest::Picture p = Picture();
  if (const char* out = std::getenv("VANDREL_RENDER_TEST_OUT")) WritePng(out, p.width, p.height, p.rgba);
  GameScreen& hud = *UIManager::Instance->GameScreen;

  for (const Component* button : {static_cast<const Component*>(hud.UndoAnim.Get()),
                                  static_cast<const Component*>(hud.ResetAnim.Get()),
                                  static_cast<const Component*>(hud.SkinButton.Get())}) {
    const Image* image = button->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    const Rect r = ScreenRectOf(*image);
    SCOPED_TRACE(button->gameObject().name());
    ASSERT_GT(r.width, 40);
    // Its caption covers the middle; the bands above and below it are the button's own colour.
    const Rect lower{r.x, r.y, r.width, r.height * 0.25f}, upper{r.x, r.yMax() - r.height * 0.25f, r.width, r.height * 0.25f};
    EXPECT_GT(ShareOf(p, lower, image->color()), 0.9f);
    EXPECT_GT(ShareOf(p, upper, image->color()), 0.9f);
    // Beside it, the lot or the field.
    const Rect left{r.x - 14, r.y, 10, r.height}, right{r.xMax() + 4, r.y, 10, r.height};
    if (left.x > 0) EXPECT_LT(ShareOf(p, left, image->color()), 0.1f);
    if (right.xMax() < static_cast<float>(p.width)) EXPECT_LT(ShareOf(p, right, image->color()), 0.1f);
  }

  // The level label: white glyphs centred in its rectangle, none outside it.
  const Rect label = ScreenRectOf(*hud.LevelText);
  const Color white = hud.LevelText->color();
  float minX = 1e9f, maxX = -1e9f;
  int inside = 0, outside = 0;
  const Rect around{label.x - 30, label.y - 30, label.width + 60, label.height + 60};
  for (float x = around.x; x < around.xMax(); x += 1)
    for (float y = around.y; y < around.yMax(); y += 1) {
      if (!Near(p.At(x, y), white)) continue;
      if (label.Contains({x, y})) {
        ++inside;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      } else {
        ++outside;
      }
    }
  EXPECT_GT(inside, 150) << "no text in the label's rectangle";
  EXPECT_LT(outside, inside / 20);
  EXPECT_NEAR((minX + maxX) / 2, label.x + label.width / 2, 6) << "the label is centred";
}

}  // namespace
