#pragma once
// Game time of the current engine. Scaled time stops at time scale 0; unscaled time does not.
#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start (virtual in the headless runner)
  float deltaTime = 0;          // scaled seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // longest scaled frame the simulation accepts
  double fixedTime = 0;
  double fixedAccumulator = 0;
  uint64_t frameCount = 0;
  bool inFixedTimeStep = false;
};

class Time {
 public:
  // Seconds of this frame; inside a physics step, the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static uint64_t frameCount();
  static bool inFixedTimeStep();
};

}  // namespace engine
