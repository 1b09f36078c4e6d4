// The HUD as the desktop game draws it: its buttons and level label where the canvas lays them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/animation/animator.h"
#include "platform/backend/sdl/png_file.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/game_screen.h"
#include "screens/ui_manager.h"
#include "tests/desktop/desktop_fixture.h"

using namespace engine;

namespace {

struct Box {
  float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
  bool empty() const { return xMax < xMin; }
};

class HudRenderTest : public desktoptest::DesktopTest {
 protected:
  // The same frame drawn again, with nothing stepped in between.
  gltest::Picture Redrawn() {
    game->renderer().DrawFrame(game->window().drawableWidth(), game->window().drawableHeight());
    return Picture();
  }
  // Where the picture changes when the widget's object is switched off.
  Box FootprintOf(GameObject& widget, const gltest::Picture& shown) {
    widget.SetActive(false);
    const gltest::Picture hidden = Redrawn();
    widget.SetActive(true);
    Box box;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        const Color a = shown.At(fx, fy), b = hidden.At(fx, fy);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.1f) continue;
        box.xMin = std::min(box.xMin, fx), box.xMax = std::max(box.xMax, fx);
        box.yMin = std::min(box.yMin, fy), box.yMax = std::max(box.yMax, fy);
      }
    return box;
  }
  static Rect ScreenRectOf(const Component& c) { return static_cast<RectTransform&>(c.transform()).screenRect(); }
};

TEST_F(HudRenderTest, TheButtonsAndTheLevelLabelAreDrawnWhereTheCanvasPutsThem) {
  StartAt(4);  // the shop button shows from level 3 on
  if (IsSkipped() || HasFatalFailure()) return;
  Frames(30);
  const gltest::Picture shown = Redrawn();
  if (const char* out = std::getenv("VANDREL_RENDER_TEST_OUT")) WritePng(out, shown.width, shown.height, shown.rgba);
  GameScreen& hud = *UIManager::Instance->GameScreen;

  // A button's picture fills its rectangle (a pixel or two of edge softness aside).
  for (const Component* button : {static_cast<const Component*>(hud.UndoAnim.Get()),
                                  static_cast<const Component*>(hud.ResetAnim.Get()),
                                  static_cast<const Component*>(hud.SkinButton.Get())}) {
    SCOPED_TRACE(button->gameObject().name());
    const Rect r = ScreenRectOf(*button);
    ASSERT_GT(r.width, 40);
    const Box drawn = FootprintOf(button->gameObject(), shown);
    ASSERT_FALSE(drawn.empty()) << "not drawn";
    EXPECT_NEAR(drawn.xMin, r.x, 3);
    EXPECT_NEAR(drawn.xMax, r.xMax(), 3);
    EXPECT_NEAR(drawn.yMin, r.y, 3);
    EXPECT_NEAR(drawn.yMax, r.yMax(), 3);
  }

  // The level label: centred in its rectangle, within it but for the outline.
  const Rect label = ScreenRectOf(*hud.LevelText);
  const Box text = FootprintOf(hud.LevelText->gameObject(), shown);
  ASSERT_FALSE(text.empty()) << "the label is not drawn";
  EXPECT_NEAR((text.xMin + text.xMax) / 2, label.x + label.width / 2, 4) << "centred across";
  EXPECT_NEAR((text.yMin + text.yMax) / 2, label.y + label.height / 2, 8) << "centred up and down";
  EXPECT_GT(text.xMax - text.xMin, label.width / 4) << "the whole line is there";
  EXPECT_GE(text.xMin, label.x - 4);
  EXPECT_LE(text.xMax, label.xMax() + 4);
  EXPECT_GE(text.yMin, label.y - 4);
  EXPECT_LE(text.yMax, label.yMax() + 4);
}

}  // namespace
