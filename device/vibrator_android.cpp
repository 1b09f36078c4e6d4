/*
 * Plays the light tick and uses m_isVibratoring as a ready flag: PlayLightShake lowers it and a
 * delayed InvokeTime raises it again.
 */
#include "device/vibrator_android.h"

#include <cstdint>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/device/vibration.h"

using namespace engine;

ENGINE_COMPONENT(VibratorAndroid, "VibratorAndroid") { t.Field("vibratorTimeDelay", &VibratorAndroid::vibratorTimeDelay); }

namespace {
// Wait 15 ms, vibrate 30 ms, once.
const std::vector<int64_t> kLightTick = {15, 30};
constexpr int kPlayOnce = -1;
}  // namespace

void VibratorAndroid::Awake() {
  if (Instance && Instance.Get() != this) {
    Destroy(&gameObject());
    return;
  }
  KeepAcrossSceneLoads(&gameObject());
  Instance = this;
}

void VibratorAndroid::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void VibratorAndroid::ShowLightShake() {
  if (m_isVibratoring) PlayLightShake();
}

// Does not test the flag itself; callers that respect the cool-down check it first. With the
// default 0.15 s, after a tick at 0.00 s a checked request at 0.10 s is dropped and one at 0.20 s
// plays.
void VibratorAndroid::PlayLightShake() {
  m_isVibratoring = false;
  Vibration::Current().PlayPattern(kLightTick, kPlayOnce);
  Invoke([this] { InvokeTime(); }, vibratorTimeDelay);
}

void VibratorAndroid::InvokeTime() { m_isVibratoring = true; }
