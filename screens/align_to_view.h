#pragma once
// Keeps an object turned the way the camera looks, so that a flat sign always faces the player.
#include "platform/core/component.h"

namespace engine {
class Camera;
}

class AlignToView : public engine::Component {
 public:
  // The main camera when left empty.
  engine::Ref<engine::Camera> AlignToCamera;
  void Update() override;
};
