#pragma once
// The component that makes the light tick: a short pattern on the device's vibrator, then a
// cool-down during which further ticks are dropped. It survives scene loads once registered.
#include "platform/core/component.h"
#include "platform/core/engine_instance.h"

class VibratorAndroid : public engine::Component {
 public:
  static inline engine::EngineInstance<VibratorAndroid> Instance;

  void Awake() override;
  void OnDestroy() override;

  // A light tick unless the cool-down is running.
  void ShowLightShake();
  // A light tick, whatever the cool-down: it starts the cool-down again.
  void PlayLightShake();
  // The end of the cool-down.
  void InvokeTime();

  // True when a new light tick may start; false during the cool-down after one.
  bool m_isVibratoring = true;
  // Seconds of game time the cool-down lasts.
  float vibratorTimeDelay = 0.15f;
};
