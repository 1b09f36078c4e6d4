/*
 * Checks how a camera maps between the world and the screen, and which camera counts as the main
 * one and as the drawn one. The tests turn world points into pixels with a depth and pixels back
 * into rays, then compare the results with each other, with the matrices or with angles worked out
 * by hand. The last test passes such rays on to the physics raycast. The screen size is static
 * state behind all the pixel numbers: the tests count on starting at 1080 by 1920, though one of
 * them changes it.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

using namespace engine;

namespace {

// The engine is a member, so it exists before the test body makes an object and goes after it. The
// tests of main and drawn rely on starting without a camera.
class CameraTest : public ::testing::Test {
 protected:
  // A camera high above the lot looking down at it, tilted like the game's (pitch 60).
  Camera* MakeCamera(const char* name = "camera", const Vector3& position = {0, 20, -12},
                     const Vector3& euler = {60, 0, 0}) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    // With the defaults the view direction is about (0, -0.87, 0.5), so from a height of 20 the
    // middle of the screen meets the ground after about 23 units, near z = -0.45.
    go->transform().SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }

  // Projects p onto the ray and measures what is left, which needs a direction of length 1. From
  // the origin along +z, the point (3, 4, 10) projects to (0, 0, 10) and lies 5 away. The
  // projection is not clamped, so a point behind the origin is measured to the whole line.
  static float DistanceToRay(const Ray& ray, const Vector3& p) {
    const Vector3 along = ray.direction * Vector3::Dot(p - ray.origin, ray.direction);
    return Vector3::Distance(ray.origin + along, p);
  }

  Engine engine;
};

TEST_F(CameraTest, ScreenPointToRayAndWorldToScreenPointInvertEachOther) {
  const Camera* camera = MakeCamera();
  // The centre, two opposite corners and two points near the edges, because an error in the scale
  // shows least at the centre.
  const Vector2 points[] = {{540, 960}, {0, 0}, {1080, 1920}, {100, 1800}, {1000, 30}};
  for (const Vector2& sp : points) {
    const Ray ray = camera->ScreenPointToRay(sp);
    // Every point along a ray must land on the pixel the ray came from, however far out it is, so
    // only x and y are compared.
    for (float distance : {1.0f, 25.0f, 300.0f}) {
      const Vector3 back = camera->WorldToScreenPoint(ray.GetPoint(distance));
      EXPECT_NEAR(back.x, sp.x, 0.05f) << sp.x << "," << sp.y << " at " << distance;
      EXPECT_NEAR(back.y, sp.y, 0.05f) << sp.x << "," << sp.y << " at " << distance;
    }
  }
  const Vector3 worldPoints[] = {{0, 0, 0}, {3, 0, 4}, {-4, 1, 8}, {2, 0.5f, -3}};
  for (const Vector3& p : worldPoints) {
    const Vector3 sp = camera->WorldToScreenPoint(p);
    // A positive depth means the point is in front of the camera, where a ray through its pixel
    // can pass through it.
    EXPECT_GT(sp.z, 0.0f);
    EXPECT_LT(DistanceToRay(camera->ScreenPointToRay({sp.x, sp.y}), p), 1e-3f) << p.x << "," << p.z;
  }
}

TEST_F(CameraTest, ScreenPointsArePixelsFromTheBottomLeftWithYUp) {
  const Camera* camera = MakeCamera("camera", {0, 0, 0}, {0, 0, 0});  // looking along +z
  const Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);  // depth in world units
  const Vector3 upRight = camera->WorldToScreenPoint({1, 1, 10});
  EXPECT_GT(upRight.x, 540.0f);
  EXPECT_GT(upRight.y, 960.0f);
  // The top edge of the screen is half the vertical field of view above the view direction.
  const Ray top = camera->ScreenPointToRay({540, 1920});
  // Half the vertical field of view, so this holds for a camera left at its default of 60 degrees.
  EXPECT_NEAR(Vector3::Angle(top.direction, Vector3::Forward()), 30.0f, 1e-3f);
  EXPECT_GT(top.direction.y, 0.0f);
  // Rays start on the near plane.
  EXPECT_NEAR(camera->ScreenPointToRay({540, 960}).origin.z, 0.3f, 1e-5f);
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.0f);  // behind
}

TEST_F(CameraTest, AspectFollowsTheScreenSetByTheFrontEnd) {
  const Camera* camera = MakeCamera("camera", {0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-6f);
  Screen::SetSize(960, 540);
  EXPECT_NEAR(camera->aspect(), 960.0f / 540.0f, 1e-6f);
  // Pixel (960, 270) is the right edge at half height, so the ray leaves the view direction
  // sideways only.
  const Ray right = camera->ScreenPointToRay({960, 270});
  // The vertical field of view stays at 60 degrees and the width follows from the aspect: tan 30
  // is 0.577, times 960 / 540 gives 1.026, and the arc tangent of that is about 45.7 degrees.
  const float halfWidth = std::atan(std::tan(30.0f * kDeg2Rad) * 960.0f / 540.0f) * kRad2Deg;
  EXPECT_NEAR(Vector3::Angle(right.direction, Vector3::Forward()), halfWidth, 1e-3f);
  // Sizes below 1 are raised to 1, which keeps a zero height out of the aspect's division.
  Screen::SetSize(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
}

TEST_F(CameraTest, MatricesProjectLikeWorldToScreenPoint) {
  Camera* camera = MakeCamera();
  // A value other than the default shows that the matrices read the field.
  camera->fieldOfView = 40;
  camera->transform().SetLocalScale({2, 2, 2});  // the object's scale does not enter the view
  // Vectors are columns, so the view on the right is applied first and the projection second.
  const Matrix4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
  const Vector3 p{2, 0, 3};
  const Vector4 clip = viewProjection * Vector4(p, 1);
  const Vector3 sp = camera->WorldToScreenPoint(p);
  // Dividing by w gives -1 to 1 across the screen, which is then moved to 0 to 1 and scaled to
  // pixels: 0 becomes 540.
  EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 1080, sp.x, 1e-2f);
  EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 1920, sp.y, 1e-2f);
  // The projection leaves the depth along the view in w, the same number WorldToScreenPoint gives
  // as z.
  EXPECT_NEAR(clip.w, sp.z, 1e-3f);
  // The near and far planes map to depths -1 and 1.
  const Vector3 forward = camera->transform().forward();
  const Vector3 eye = camera->transform().position();
  const Vector4 nearClip = viewProjection * Vector4(eye + forward * camera->nearClipPlane, 1);
  const Vector4 farClip = viewProjection * Vector4(eye + forward * camera->farClipPlane, 1);
  EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f);
  EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-3f);
  // View space looks along +z. A depth of exactly 5 also shows that the object's scale of 2 was
  // left out.
  EXPECT_NEAR(camera->viewMatrix().MultiplyPoint3x4(eye + forward * 5).z, 5.0f, 1e-4f);
}

TEST_F(CameraTest, MainCameraIsTheFirstTaggedOneElseTheFirstOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("first");
  Camera* second = MakeCamera("second");
  EXPECT_EQ(Camera::main(), first);
  // The tag beats the order of creation.
  second->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  // The second camera is still disabled, so with the first one's object inactive no candidate is
  // left, tagged or not.
  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  second->SetEnabled(true);
  EXPECT_EQ(Camera::main(), second);
}

TEST_F(CameraTest, TheDrawnCameraIsTheDeepestOneSwitchedOn) {
  EXPECT_EQ(Camera::drawn(), nullptr);
  Camera* game = MakeCamera("game");
  game->gameObject().SetTag("MainCamera");
  Camera* other = MakeCamera("other");
  EXPECT_EQ(Camera::drawn(), game) << "of equal depths, the main camera";
  Camera* stand = MakeCamera("stand");
  // The highest depth wins, even for a camera without the tag.
  stand->depth = 1;
  EXPECT_EQ(Camera::drawn(), stand);
  EXPECT_EQ(Camera::main(), game) << "touches still go through the game's camera";
  stand->gameObject().SetActive(false);
  EXPECT_EQ(Camera::drawn(), game);
  // A negative depth does not hide a camera: with the other two switched off, this one is drawn.
  other->depth = -1;
  game->SetEnabled(false);
  EXPECT_EQ(Camera::drawn(), other);
}

TEST_F(CameraTest, TouchAtAWorldPointFindsTheColliderThere) {
  // What the game does with a touch: through the camera, onto the lot.
  const Camera* camera = MakeCamera();
  GameObject* ground = GameObject::Create("ground");
  // A box 1 high centred at -0.5 has its top face at y = 0.
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
  GameObject* marker = GameObject::Create("marker");
  // The marker spans y from 0 to 0.1, so it stands on the ground's top face and a ray from above
  // meets it first.
  marker->transform().SetPosition({3, 0.05f, 4});
  auto* markerBox = marker->AddComponent<BoxCollider>();
  markerBox->SetSize({1, 0.1f, 1});
  // The raycast is expected to report triggers as well as solid colliders.
  markerBox->SetTrigger(true);

  const Vector3 sp = camera->WorldToScreenPoint(marker->transform().position());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({sp.x, sp.y}), hit));
  EXPECT_EQ(hit.collider.Get(), markerBox);
  // At x = -3 the ray is well clear of the marker, which spans 2.5 to 3.5, so the ground is hit
  // instead.
  const Vector3 beside = camera->WorldToScreenPoint({-3, 0, 4});
  ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({beside.x, beside.y}), hit));
  EXPECT_EQ(hit.gameObject(), ground);
  EXPECT_NEAR(hit.point.x, -3.0f, 1e-2f);
  EXPECT_NEAR(hit.point.z, 4.0f, 1e-2f);
}

}  // namespace
