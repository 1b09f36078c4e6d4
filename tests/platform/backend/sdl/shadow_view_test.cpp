#include "platform/backend/sdl/shadow_view.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;

namespace {

class ShadowViewTest : public enginetest::EngineTest {};

bool Inside(const Vector3& clip) {
  return std::abs(clip.x) <= 1.0001f && std::abs(clip.y) <= 1.0001f && std::abs(clip.z) <= 1.0001f;
}

TEST_F(ShadowViewTest, FocusPointsAndTheReachTowardsTheLightAreInside) {
  const std::vector<Vector3> focus = {{-6, 0, -10}, {6, 0, -10}, {6, 2, 10}, {-6, 2, 10}};
  for (const Vector3 light : {Vector3{0.3f, -1, 0.5f}, Vector3{0, -1, 0}, Vector3{1, -0.2f, 0}}) {
    const Matrix4 m = FitShadowView(light, focus, 20, 2048);
    const Vector3 l = light.Normalized();
    for (const Vector3& p : focus) {
      EXPECT_TRUE(Inside(m.MultiplyPoint(p))) << p.x << " " << p.y << " " << p.z;
      EXPECT_TRUE(Inside(m.MultiplyPoint(p - l * 19.9f)));  // a caster up the light's path
      EXPECT_FALSE(Inside(m.MultiplyPoint(p - l * 60.0f)));  // beyond the reach and the region
    }
    // Depth grows along the light, so the nearer of two points on one ray wins the depth test.
    EXPECT_LT(m.MultiplyPoint(focus[0] - l).z, m.MultiplyPoint(focus[0]).z);
  }
}

TEST_F(ShadowViewTest, TheViewMovesInWholeTexels) {
  const std::vector<Vector3> focus = {{0, 0, 0}, {10, 0, 10}};
  const Vector3 down{0, -1, 0};
  const Matrix4 a = FitShadowView(down, focus, 5, 1024);
  // Shifted by a fraction of a texel: the same view.
  std::vector<Vector3> nudged = focus;
  for (Vector3& p : nudged) p.x += 0.001f;
  const Matrix4 b = FitShadowView(down, nudged, 5, 1024);
  EXPECT_NEAR(a.m[3][0], b.m[3][0], 1e-6f);
  EXPECT_NEAR(a.m[3][1], b.m[3][1], 1e-6f);
  // Moving a point by one texel's size moves it one texel's width in the map (2 / 1024 of clip space).
  const float texel = ShadowTexelSize(a, 1024);
  EXPECT_NEAR(a.MultiplyPoint({5 + texel, 0, 5}).x - a.MultiplyPoint({5, 0, 5}).x, 2.0f / 1024, 1e-5f);
}

TEST_F(ShadowViewTest, CameraRegionCoversWhatTheCameraSeesOnTheGround) {
  Screen::SetSize(540, 960);
  auto* camera = GameObject::Create("eye")->AddComponent<Camera>();
  camera->transform().SetPosition({0, 20, -10});
  camera->transform().SetEulerAngles({60, 0, 0});
  const std::vector<Vector3> region = CameraGroundRegion(*camera, 0, 2, 100);
  ASSERT_EQ(region.size(), 8u);
  const Matrix4 m = FitShadowView({0.2f, -1, 0.3f}, region, 10, 2048);
  // Every ground point the camera shows is in the shadow map.
  for (const Vector2 s : {Vector2{0, 0}, Vector2{540, 0}, Vector2{270, 480}, Vector2{540, 960}, Vector2{0, 960}}) {
    const Ray ray = camera->ScreenPointToRay(s);
    const Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
    EXPECT_TRUE(Inside(m.MultiplyPoint(ground))) << s.x << " " << s.y;
  }
  // A camera looking at the horizon is cut off at the distance given.
  camera->transform().SetEulerAngles({0, 0, 0});
  for (const Vector3& p : CameraGroundRegion(*camera, 0, 2, 50))
    EXPECT_LE(Vector3::Distance(p, camera->transform().position()), 50.5f);
}

}  // namespace
