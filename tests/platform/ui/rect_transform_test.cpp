/*
 * Checks how a widget's rectangle follows from its anchors, pivot, position and size. The first
 * test lays out against a parent rectangle given by hand, and the others go through a canvas whose
 * units are pixels and compare screen rectangles. Together they cover the plain formula, edits
 * through the corner offsets, nesting under scaled and plain parents, and cloning.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/core/clone.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// The tolerance absorbs float rounding. Failures are reported at these lines, so callers that loop
// add a trace to tell the cases apart.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct LayoutCase {
  const char* name;
  // The size is the anchors' span plus sizeDelta, and the pivot sits at its own fraction of that
  // span, moved by anchoredPosition. For the upper-right case the anchor point is (100, 50), the
  // pivot lands on (95, 45), and a 30 × 10 box hanging from its upper-right corner starts at (65,
  // 35).
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect inParent;  // the widget's rectangle in its parent's space
};

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, LayoutFromAnchorsPivotAndOffsets) {
  // Parent rectangle centred on its pivot, 200 × 100.
  const Rect parent{-100, -50, 200, 100};
  const LayoutCase cases[] = {
      {"centred, fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {-20, -10, 40, 20}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -5}, {40, 20}, {-10, -15, 40, 20}},
      {"lower-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 10}, {-95, -45, 30, 10}},
      {"upper-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 10}, {65, 35, 30, 10}},
      {"pivot off the anchor point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {40, 20}, {0, -20, 40, 20}},
      {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50, 200, 100}},
      {"stretched, inset by 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-90, -40, 180, 80}},
      {"stretched across, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {-100, 20, 200, 30}},
      {"anchors between the quarters", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 0}, {-50, -25, 100, 50}},
  };
  GameObject* go = CreateUiObject("w");
  auto& rt = static_cast<RectTransform&>(go->transform());
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    rt.SetAnchorMin(c.anchorMin);
    rt.SetAnchorMax(c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetAnchoredPosition(c.anchoredPosition);
    rt.SetSizeDelta(c.sizeDelta);
    // The resulting rect is relative to the pivot, so the pivot's position is added to get back to
    // the parent's space.
    const RectLayout layout = rt.LayoutIn(parent);
    ExpectRect({layout.pivotPosition.x + layout.rect.x, layout.pivotPosition.y + layout.rect.y, layout.rect.width,
                layout.rect.height},
               c.inParent);
    // The offsets are the corners' distances from their anchors.
    const Vector2 lowerAnchor{parent.x + c.anchorMin.x * parent.width, parent.y + c.anchorMin.y * parent.height};
    const Vector2 upperAnchor{parent.x + c.anchorMax.x * parent.width, parent.y + c.anchorMax.y * parent.height};
    // For the case inset by 10 the left edge is at -90 and its anchor at -100, so offsetMin is 10,
    // and on the right offsetMax is 90 - 100 = -10.
    EXPECT_NEAR(rt.offsetMin().x, c.inParent.xMin() - lowerAnchor.x, 1e-3f);
    EXPECT_NEAR(rt.offsetMin().y, c.inParent.yMin() - lowerAnchor.y, 1e-3f);
    EXPECT_NEAR(rt.offsetMax().x, c.inParent.xMax() - upperAnchor.x, 1e-3f);
    EXPECT_NEAR(rt.offsetMax().y, c.inParent.yMax() - upperAnchor.y, 1e-3f);
  }
}

TEST_F(RectTransformTest, SettingOneOffsetMovesOnlyThatCorner) {
  Canvas* canvas = MakeCanvas("canvas");
  GameObject* bar = CreateUiObject("bar", &canvas->transform());
  auto& rt = static_cast<RectTransform&>(bar->transform());
  // Moving one corner has to change both size and position, the latter in proportion to the pivot.
  // With a pivot of 0.7, lowering the top by 44 shrinks the height from 100 to 56 and lowers the
  // pivot by 30.8. A pivot of 1 alone would not show a missing factor.
  for (const Vector2 pivot : {Vector2{0.5f, 1}, Vector2{0.3f, 0.7f}}) {
    SCOPED_TRACE(pivot.y);
    // Everything is set again on each pass, because the offset edits below alter position and
    // size.
    rt.SetAnchorMin({0, 1});
    rt.SetAnchorMax({1, 1});
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition({0, 0});
    rt.SetSizeDelta({0, 100});
    const Rect before = rt.screenRect();
    // The notch correction: the top edge comes down by 44, the rest stays.
    rt.SetOffsetMax({rt.offsetMax().x, rt.offsetMax().y - 44});
    ExpectRect(rt.screenRect(), {before.x, before.y, before.width, before.height - 44});
    rt.SetOffsetMin({rt.offsetMin().x + 10, rt.offsetMin().y});
    // The earlier cut of 44 is still in force, and the right edge stays put: 10 more on the left
    // means 10 less width.
    ExpectRect(rt.screenRect(), {before.x + 10, before.y, before.width - 10, before.height - 44});
  }
}

TEST_F(RectTransformTest, ScreenRectComposesParentsAndScale) {
  Canvas* canvas = MakeCanvas("canvas");
  GameObject* panel = CreateUiObject("panel", &canvas->transform());
  Place(*panel, 100, 200, 400, 300);
  panel->transform().SetLocalScale({2, 2, 1});  // around its pivot, the lower-left corner
  GameObject* plain = GameObject::Create("plain");  // a plain transform passes its parent's rectangle on
  plain->transform().SetParent(&panel->transform(), false);
  GameObject* child = CreateUiObject("child", &plain->transform());
  auto& rt = static_cast<RectTransform&>(child->transform());
  // These corner anchors refer to the panel's upper-right corner, two levels up, through the plain
  // object.
  rt.SetAnchorMin({1, 1});
  rt.SetAnchorMax({1, 1});
  rt.SetPivot({1, 1});
  rt.SetAnchoredPosition({-10, -10});
  rt.SetSizeDelta({50, 20});
  ExpectRect(static_cast<RectTransform&>(panel->transform()).screenRect(), {100, 200, 800, 600});
  // Upper-right corner of the panel is at (900, 800); the child is 10 in and 50 × 20, all doubled.
  ExpectRect(rt.screenRect(), {900 - 20 - 100, 800 - 20 - 40, 100, 40});
  // The widget's own rect is relative to its pivot and leaves out the panel's scale. With the
  // pivot in the upper-right corner it extends to the left and down, hence the negative origin.
  ExpectRect(rt.rect(), {-50, -20, 50, 20});
}

TEST_F(RectTransformTest, CloneOfAWidgetHierarchyKeepsItsLayout) {
  Canvas* canvas = MakeCanvas("canvas");
  GameObject* original = CreateUiObject("popup", &canvas->transform());
  auto& root = static_cast<RectTransform&>(original->transform());
  // Uneven values throughout, so that a field lost or swapped in cloning changes the result. On
  // this canvas they give a width of 0.8 × 1080 - 56 = 808 and a height of 0.6 × 1920 + 78 = 1230.
  root.SetAnchorMin({0.1f, 0.2f});
  root.SetAnchorMax({0.9f, 0.8f});
  root.SetPivot({0.25f, 0.75f});
  root.SetAnchoredPosition({12, -34});
  root.SetSizeDelta({-56, 78});
  Image* icon = Box("icon", root, 5, 6, 70, 80);
  icon->transform().SetLocalScale({1.5f, 0.5f, 1});

  // A template in the asset scene: clones of it are laid out like the original.
  GameObject* asset = InstantiateInScene(*original, engine.scenes().AssetScene());
  // Placed under the same canvas as the original, so that the screen rectangles can be compared
  // directly.
  GameObject* copy = Instantiate(*asset, &canvas->transform());
  auto* copyRoot = dynamic_cast<RectTransform*>(&copy->transform());
  // The copy must have a RectTransform and not just a base Transform; the lines below dereference
  // it.
  ASSERT_NE(copyRoot, nullptr);
  auto* copyIcon = dynamic_cast<RectTransform*>(copyRoot->Find("icon"));
  ASSERT_NE(copyIcon, nullptr);
  EXPECT_EQ(copyRoot->anchorMin(), root.anchorMin());
  EXPECT_EQ(copyRoot->anchorMax(), root.anchorMax());
  EXPECT_EQ(copyRoot->pivot(), root.pivot());
  EXPECT_EQ(copyRoot->anchoredPosition(), root.anchoredPosition());
  EXPECT_EQ(copyRoot->sizeDelta(), root.sizeDelta());
  ExpectRect(copyRoot->screenRect(), root.screenRect());
  // Also covers the icon's local scale, which is not compared by itself: 70 × 80 becomes 105 × 40
  // on screen.
  ExpectRect(copyIcon->screenRect(), icon->rectTransform()->screenRect());
  EXPECT_NE(copy->GetComponentInChildren<Image>(), nullptr);
}

}  // namespace
