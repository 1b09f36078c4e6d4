/*
 * Checks two layout components on objects built by hand: UIRectLayout, which lowers a full-width
 * rectangle's top on certain phone models, and AlignToView, which gives its object the main
 * camera's rotation.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/core/system_info.h"
#include "platform/ui/rect_transform.h"
#include "screens/align_to_view.h"
#include "screens/ui_rect_layout.h"
#include "support/game_test.h"

namespace {

class LayoutHelpersTest : public gametest::GameTest {
 protected:
  // The device model is shared by the whole process, so the one found at construction is put back
  // even when a test fails.
  ~LayoutHelpersTest() override { engine::SystemInfo::SetDeviceModel(model_); }
  std::string model_ = engine::SystemInfo::deviceModel();
};

TEST_F(LayoutHelpersTest, OnANotchedPhoneAFullWidthRectangleLosesItsTop) {
  struct Case {
    const char* model;
    float anchorMaxX;
    float topAfter;
  };
  // The top offset drops by 44, from 50 to 6. The same phone with a right anchor of 0.5 keeps 50,
  // as does the other model at full width.
  for (const Case c : {Case{"iPhone10,3", 1, 6}, Case{"iPhone11,2", 1, 6}, Case{"iPhone10,3", 0.5f, 50},
                       Case{"Pixel 7", 1, 50}}) {
    SCOPED_TRACE(testing::Message() << c.model << " " << c.anchorMaxX);
    engine::SystemInfo::SetDeviceModel(c.model);
    engine::GameObject* go = engine::CreateUiObject("Bar");
    auto& rect = static_cast<engine::RectTransform&>(go->transform());
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({c.anchorMaxX, 1});
    rect.SetOffsetMax({-20, 50});
    // Added last: no frame runs before the checks, so the component adjusts the offsets it finds
    // on being added.
    go->AddComponent<UIRectLayout>();
    EXPECT_EQ(rect.offsetMax().y, c.topAfter);
    EXPECT_EQ(rect.offsetMax().x, -20);
  }
}

TEST_F(LayoutHelpersTest, ASignTurnsWithTheMainCamera) {
  engine::GameObject* cam = engine::GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  cam->transform().SetEulerAngles({60, 30, 0});
  engine::GameObject* sign = engine::GameObject::Create("Sign");
  auto* align = sign->AddComponent<AlignToView>();
  Frames(2);
  EXPECT_EQ(align->AlignToCamera.Get(), cam->GetComponent<engine::Camera>());
  const engine::Quaternion want = cam->transform().rotation();
  const engine::Quaternion got = sign->transform().rotation();
  EXPECT_NEAR(got.x, want.x, 1e-5);
  EXPECT_NEAR(got.y, want.y, 1e-5);
  EXPECT_NEAR(got.z, want.z, 1e-5);
  EXPECT_NEAR(got.w, want.w, 1e-5);
}

}  // namespace
