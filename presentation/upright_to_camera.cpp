#include "presentation/upright_to_camera.h"

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/core/type_registry.h"

using namespace engine;

ENGINE_COMPONENT(UprightToCamera, "UprightToCamera") { t.Field("Camera", &UprightToCamera::Camera); }

// Turned as soon as it shows, so the first frame drawn has it upright too.
void UprightToCamera::OnEnable() { Turn(); }

void UprightToCamera::LateUpdate() { Turn(); }

void UprightToCamera::Turn() {
  engine::Camera* camera = Camera ? Camera.Get() : engine::Camera::main();
  if (!camera) return;
  // The screen's up, laid on the ground: where the camera looks, or, looking straight down, its top edge.
  Vector3 up = camera->transform().forward() + camera->transform().up();
  up.y = 0;
  if (up.x * up.x + up.z * up.z < 1e-8f) return;
  const float yaw = std::atan2(up.x, up.z) * 180 / 3.14159265f;
  // Lying flat, its sprite's top towards `up` and its face to the sky.
  transform().SetRotation(Quaternion::Euler(90, yaw, 0));
}
