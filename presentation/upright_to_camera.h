#pragma once
// Keeps a sign that lies flat on the ground turned so that it reads upright from the camera, whatever
// the heading of the thing it is painted on (a bay turned round still shows its letter the right way up).
#include "platform/core/component.h"

namespace engine {
class Camera;
}

class UprightToCamera : public engine::Component {
 public:
  // The main camera when left empty.
  engine::Ref<engine::Camera> Camera;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Turn();
};
