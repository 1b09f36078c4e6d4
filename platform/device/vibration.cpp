/*
 * Forwards vibration calls to the current device, if there is one, and pumps it from an Input
 * phase hook that lasts as long as the module.
 */
#include "platform/device/vibration.h"

namespace engine {

Vibration::Vibration(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(EnginePhase::Input, [this] {
    if (device_) device_->Pump();
  });
}

// The hook's lambda captures this, so it must not outlive the module.
Vibration::~Vibration() { engine_.RemoveHook(hook_); }

Vibration& Vibration::Current() { return Engine::Current().GetModule<Vibration>(); }

void Vibration::SetDevice(std::unique_ptr<VibrationDevice> device) { device_ = std::move(device); }

void Vibration::PlayPattern(const std::vector<int64_t>& pattern, int repeat) {
  if (device_) device_->PlayPattern(pattern, repeat);
}

void Vibration::PlayDefault() {
  if (device_) device_->PlayDefault();
}

}  // namespace engine
