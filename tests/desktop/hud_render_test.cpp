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

using desktoptest::Box;

class HudRenderTest : public desktoptest::DesktopTest {
 protected:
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
