#pragma once
// Vibration: the engine's way to the device's vibrator. It holds the device a front end set
// (none by default, and then every call does nothing) and pumps it once a frame.
#include <memory>

#include "platform/core/engine.h"
#include "platform/device/vibration_device.h"

namespace engine {

class Vibration : public EngineModule {
 public:
  explicit Vibration(Engine& engine);
  ~Vibration() override;

  static Vibration& Current();

  // Replaces the device; nullptr leaves the engine with none.
  void SetDevice(std::unique_ptr<VibrationDevice> device);
  VibrationDevice* device() const { return device_.get(); }

  void PlayPattern(const std::vector<int64_t>& pattern, int repeat);
  // The device's default vibration.
  void PlayDefault();

 private:
  Engine& engine_;
  Engine::HookId hook_ = 0;
  std::unique_ptr<VibrationDevice> device_;
};

}  // namespace engine
