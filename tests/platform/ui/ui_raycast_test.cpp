/*
 * Checks which graphic UiSystem picks under a screen point and what it hands over for drawing. The
 * tests build small canvases with the fixture's helpers, change one property, and ask again
 * through HitAt, which turns the result into an object name. Sorting order, sibling order and
 * activity decide the winner, and the last test reads the same scene as a draw list with pixel
 * rectangles and final colours.
 */
#include <gtest/gtest.h>

#include "platform/camera/screen.h"

#include <functional>

#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

class UiRaycastTest : public UiTest {
 protected:
  // A miss gives "none", so no test object may carry that name.
  static std::string HitAt(Vector2 p) {
    Graphic* g = UiSystem::Current().Raycast(p);
    return g ? g->gameObject().name() : "none";
  }
};

TEST_F(UiRaycastTest, LaterSiblingsAndChildrenAreOnTop) {
  Canvas* canvas = MakeCanvas("canvas");
  Image* back = Box("back", canvas->transform(), 0, 0, 500, 500);
  Box("front", canvas->transform(), 250, 250, 500, 500);
  Box("child", back->transform(), 400, 0, 50, 50);  // a child of the earlier sibling: under "front"
  Box("badge", back->transform(), 0, 0, 50, 50);

  // The point lies in both boxes, as "back" covers 0 to 500 and "front" 250 to 750 on each axis.
  // The later sibling wins.
  EXPECT_EQ(HitAt({300, 300}), "front");
  EXPECT_EQ(HitAt({100, 100}), "back");
  EXPECT_EQ(HitAt({10, 10}), "badge");   // drawn after its parent
  EXPECT_EQ(HitAt({420, 20}), "child");  // "front" starts at y 250
  EXPECT_EQ(HitAt({1000, 1900}), "none");
  // Moving a sibling changes the order.
  back->transform().SetSiblingIndex(1);
  // "back" is now the last child of the canvas, so the same point goes to it.
  EXPECT_EQ(HitAt({300, 300}), "back");
}

TEST_F(UiRaycastTest, CanvasSortingOrderComesBeforeHierarchy) {
  Canvas* top = MakeCanvas("top", 5);
  Canvas* bottom = MakeCanvas("bottom", 0);
  Box("onTop", top->transform(), 0, 0, 100, 100);
  Box("below", bottom->transform(), 0, 0, 100, 100);
  EXPECT_EQ(HitAt({50, 50}), "onTop");

  // "bottom" was created second, so at equal orders it lies above "top". Switching the "top"
  // object off and on below makes that one the latest.
  bottom->SetSortingOrder(5);  // equal orders: the canvas switched on later is on top
  EXPECT_EQ(HitAt({50, 50}), "below");
  top->gameObject().SetActive(false);
  top->gameObject().SetActive(true);
  EXPECT_EQ(HitAt({50, 50}), "onTop");

  top->SetEnabled(false);  // a disabled canvas shows nothing and takes nothing
  EXPECT_EQ(HitAt({50, 50}), "below");
  EXPECT_EQ(UiSystem::Current().CanvasesInDrawOrder(), std::vector<Canvas*>{bottom});
}

TEST_F(UiRaycastTest, WidgetsThatCannotTakeThePointerAreSkipped) {
  const struct {
    const char* what;
    std::function<void(Image&)> change;
  } cases[] = {
      {"object switched off", [](Image& i) { i.gameObject().SetActive(false); }},
      {"parent switched off", [](Image& i) { i.transform().parent()->gameObject().SetActive(false); }},
      {"graphic disabled", [](Image& i) { i.SetEnabled(false); }},
      {"not a raycast target", [](Image& i) { i.SetRaycastTarget(false); }},
      {"group lets raycasts through", [](Image& i) {
         // The group sits on the parent, so its setting has to reach the image below it.
         i.transform().parent()->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // HitAt asks the current UiSystem, so the canvas, boxes and screen size are all set up again
    // for this engine.
    engine::Engine fresh;  // each case on a scene of its own
    Screen::SetSize(1080, 1920);
    Canvas* canvas = MakeCanvas("canvas");
    Box("under", canvas->transform(), 0, 0, 200, 200);
    GameObject* holder = CreateUiObject("holder", &canvas->transform());
    Place(*holder, 0, 0, 200, 200);
    Image* over = Box("over", holder->transform(), 0, 0, 200, 200);
    // Proves that "over" takes the point before the change, so a later hit on "under" can only
    // come from the change.
    EXPECT_EQ(HitAt({100, 100}), "over");
    c.change(*over);
    EXPECT_EQ(HitAt({100, 100}), "under");
  }
}

TEST_F(UiRaycastTest, CanvasGroupsOnlyActWhileEnabledAndAlphaDoesNotStopHits) {
  Canvas* canvas = MakeCanvas("canvas");
  Box("under", canvas->transform(), 0, 0, 200, 200);
  Image* over = Box("over", canvas->transform(), 0, 0, 200, 200);
  auto* group = over->gameObject().AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(HitAt({100, 100}), "under");
  // The group still holds its blocksRaycasts value of false, but a disabled group has no say.
  group->SetEnabled(false);
  EXPECT_EQ(HitAt({100, 100}), "over");
  group->SetEnabled(true);
  group->SetBlocksRaycasts(true);
  group->SetAlpha(0);  // invisible, yet it still takes the pointer
  EXPECT_EQ(HitAt({100, 100}), "over");
}

TEST_F(UiRaycastTest, DrawListCarriesOrderRectsAndFinalColours) {
  Screen::SetSize(540, 960);
  Canvas* canvas = MakeCanvas("canvas");
  canvas->gameObject().AddComponent<CanvasScaler>();  // half size: 0.5 pixels per unit
  GameObject* panel = CreateUiObject("panel", &canvas->transform());
  Place(*panel, 0, 0, 1080, 1920);
  panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  // At 0.5 pixels per unit this becomes x 50, y 100, width 150 and height 200.
  Image* bg = Box("bg", panel->transform(), 100, 200, 300, 400);
  bg->SetColor({1, 0, 0, 0.8f});
  bg->SetTint({0.5f, 0.5f, 0.5f, 1});
  GameObject* label = CreateUiObject("label", &bg->transform());
  label->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  label->AddComponent<Text>();
  GameObject* plain = GameObject::Create("plain");  // a graphic without a rectangle is not drawn
  plain->transform().SetParent(&panel->transform(), false);
  plain->AddComponent<Image>();

  const std::vector<UiDrawItem> items = UiSystem::Current().DrawList();
  // "panel" has no graphic and "plain" no rectangle, which leaves "bg" and then its child "label".
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].graphic, bg);
  EXPECT_EQ(items[0].screenRect, Rect(50, 100, 150, 200));
  EXPECT_FLOAT_EQ(items[0].scale, 0.5f);
  // Colour times tint gives red 1 × 0.5. Alpha is 0.8 × 1 from the tint × 0.5 from the panel's
  // group = 0.4.
  EXPECT_FLOAT_EQ(items[0].color.r, 0.5f);
  EXPECT_FLOAT_EQ(items[0].color.g, 0);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
  EXPECT_EQ(items[1].graphic->gameObject().name(), "label");
  // 0.5 × 0.5 from the two groups. The 0.8 alpha of "bg" is its own colour and does not pass down
  // to its child.
  EXPECT_FLOAT_EQ(items[1].color.a, 0.25f);  // nested groups multiply
}

}  // namespace
