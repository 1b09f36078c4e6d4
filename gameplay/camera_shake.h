#pragma once
// Shakes the game camera's yaw with a white flash, decaying each frame; used when a level fails.
#include "platform/core/component.h"

namespace engine {
class SpriteRenderer;
}

class CameraShake : public engine::Component {
 public:
  void Start() override;
  // Adds to the running shake, or starts one.
  void ShakeCamera(float amount, float duration);
  // With the current amplitude and duration.
  void ShakeCamera();
  // A shake with the authored amplitude and duration.
  void ShakeIt();

  engine::Ref<engine::SpriteRenderer> Flash;
  bool debugMode = false;
  float shakeAmount = 0;
  float shakeDuration = 0;
  float shakePercentage = 0;
  float startAmount = 0;
  float startDuration = 0;
  bool isRunning = false;
  bool smooth = false;
  float smoothAmount = 5;
  float defaultShake = 0;
  float defaultDuration = 0;
  float cameraXRot = 0;

 private:
  engine::Routine Shake();
  void SetFlashActive(bool active);
};
