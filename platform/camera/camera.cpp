/*
 * Converts between world, camera and screen space and chooses which camera is in use. The matrices
 * are worked out afresh on each call from the transform, the authored fields and the current
 * Screen size. Cameras enter a per-engine list in OnEnable and leave it in OnDisable; main and
 * drawn choose from that list, whose order settles ties.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/camera/screen.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

ENGINE_COMPONENT(engine::Camera, "Camera") {
  t.Field("fieldOfView", &engine::Camera::fieldOfView);
  t.Field("nearClipPlane", &engine::Camera::nearClipPlane);
  t.Field("farClipPlane", &engine::Camera::farClipPlane);
  t.Field("backgroundColor", &engine::Camera::backgroundColor);
  t.Field("depth", &engine::Camera::depth);
}

namespace engine {
namespace {

// The cameras that are on, in the order they were switched on.
struct CameraList : EngineModule {
  explicit CameraList(Engine&) {}
  std::vector<Camera*> cameras;
};

}  // namespace

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Matrix4 Camera::viewMatrix() const {
  const Quaternion inverse = Quaternion::Inverse(transform().rotation());
  // The inverse of a rotation and a move: a point p becomes inverse * (p - position), so the
  // negated position has to be rotated as well.
  return Matrix4::TRS(inverse * -transform().position(), inverse, Vector3::One());
}

Matrix4 Camera::projectionMatrix() const {
  return Matrix4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
  // Maps pixels to -1..1: on a screen 1920 wide, x = 0 gives -1, 960 gives 0 and 1920 gives 1.
  const float ndcX = 2.0f * screenPoint.x / static_cast<float>(Screen::width()) - 1.0f;
  const float ndcY = 2.0f * screenPoint.y / static_cast<float>(Screen::height()) - 1.0f;
  const float halfHeight = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // The point of the plane at depth 1 that the screen point shows.
  const Vector3 atDepthOne{ndcX * halfHeight * aspect(), ndcY * halfHeight, 1.0f};
  const Quaternion rotation = transform().rotation();
  // atDepthOne has z = 1, so multiplying it by nearClipPlane puts the origin exactly on the near
  // plane.
  return Ray(transform().position() + rotation * (atDepthOne * nearClipPlane), rotation * atDepthOne);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  const Vector3 view = viewMatrix().MultiplyPoint3x4(worldPoint);
  const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
  // A point in the camera's own plane has no projection; the screen's centre at depth 0 is
  // returned instead of dividing by zero.
  if (clip.w == 0.0f) return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0};
  const float ndcX = clip.x / clip.w;
  const float ndcY = clip.y / clip.w;
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
          (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::height()), view.z};
}

Camera* Camera::main() {
  Engine* engine = Engine::CurrentOrNull();
  const CameraList* list = engine ? engine->FindModule<CameraList>() : nullptr;
  if (!list || list->cameras.empty()) return nullptr;
  for (Camera* c : list->cameras)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return list->cameras.front();
}

// Starts from main() and replaces it only for a strictly greater depth. With main at 0 and two
// others at 5, the first of those two wins; with all at 0, main stays.
Camera* Camera::drawn() {
  Camera* best = main();
  if (!best) return nullptr;
  for (Camera* c : Engine::Current().GetModule<CameraList>().cameras)
    if (c->depth > best->depth) best = c;
  return best;
}

// Appending keeps the switch-on order; a camera switched off and on again goes to the back.
void Camera::OnEnable() { Engine::Current().GetModule<CameraList>().cameras.push_back(this); }

void Camera::OnDisable() {
  auto& cameras = Engine::Current().GetModule<CameraList>().cameras;
  // The list holds plain pointers, so a camera must leave it before it is destroyed. remove keeps
  // the order of the rest, on which main() relies.
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

}  // namespace engine
