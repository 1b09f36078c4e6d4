// The shop as the desktop game draws it: the display stand, filmed by the shop's own camera, shows
// in the window between the shop's panels, and the game's camera takes the view back after it.
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/ui/rect_transform.h"
#include "shop/shop_screen.h"
#include "tests/desktop/desktop_fixture.h"

using namespace engine;

namespace {

// Opens the shop over a running level and checks both the camera in charge and the pixels drawn.
// The panels' rectangles give the window's bounds, the car's footprint is held against them, and a
// second picture with the shop camera's depth levelled shows that depth decides the view. Closing
// the shop comes last, since the earlier steps need its screen alive.
class ShopRenderTest : public desktoptest::DesktopTest {
 protected:
  static Rect ScreenRectOf(const std::string& path) {
    const Transform* t = ShopScreen::Instance->transform().Find(path);
    // A path that isn't found gives an empty rectangle; for TopPanel that makes the window's top
    // 0, which fails the height check.
    return t ? static_cast<const RectTransform*>(t)->screenRect() : Rect{};
  }
};

TEST_F(ShopRenderTest, TheStandShowsThroughTheWindowBetweenThePanelsFromTheShopsCamera) {
  StartAt(3);
  if (IsSkipped() || HasFatalFailure()) return;
  Camera* gameCamera = GamePlay::Instance->GameCamera.Get();
  GamePlay::Instance->ShowSkinScene();
  Frames(5);
  ASSERT_TRUE(ShopScreen::Instance && ShopScreen::Instance->IsBuilt());
  Camera* shopCamera = ShopScreen::Instance->Camera->gameObject().GetComponent<Camera>();
  ASSERT_NE(shopCamera, nullptr);
  EXPECT_EQ(Camera::drawn(), shopCamera);

  const gltest::Picture shown = Redrawn();
  // Screen y grows upwards, so the window runs from the bottom panel's yMax to the top panel's y.
  const float windowBottom = ScreenRectOf("BottomPanel").yMax(), windowTop = ScreenRectOf("TopPanel").y;
  ASSERT_GT(windowTop - windowBottom, shown.height / 5.0f) << "the stand's window is a fifth of the screen at least";
  Transform& stand = *ShopScreen::Instance->CarRoot;
  ASSERT_EQ(stand.childCount(), 1);
  const desktoptest::Box car = FootprintOf(stand.GetChild(0)->gameObject(), shown);
  ASSERT_FALSE(car.empty()) << "the stand's car is not drawn";
  EXPECT_GE(car.yMin, windowBottom - 1);
  EXPECT_LE(car.yMax, windowTop + 1) << "the car is seen through the window only";
  EXPECT_GT(car.xMax - car.xMin, shown.width / 4.0f) << "the car is the window's subject";

  shopCamera->depth = gameCamera->depth;
  const gltest::Picture lot = Redrawn();
  const float midY = (windowBottom + windowTop) / 2;
  int differing = 0;
  for (int x = 0; x < shown.width; x += 4) {
    const Color a = shown.At(static_cast<float>(x), midY), b = lot.At(static_cast<float>(x), midY);
    differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f ? 1 : 0;
  }
  // At 540 pixels wide, 135 points are sampled and at least 34 must differ.
  EXPECT_GT(differing, shown.width / 16) << "without its depth the shop's camera gives the view back to the game's";

  // Puts the shop's camera in front again; otherwise the final camera check would pass without the
  // close doing anything.
  shopCamera->depth = 1;
  GamePlay::Instance->CloseSkinScene();
  Frames(3);
  EXPECT_FALSE(ShopScreen::Instance);
  EXPECT_EQ(Camera::drawn(), gameCamera);
}

}  // namespace
