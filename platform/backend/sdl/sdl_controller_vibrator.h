#pragma once
// SdlControllerVibrator: the desktop's vibrator is a game controller that can rumble, when one is
// connected (the first such one SDL lists; another is looked for when it is unplugged). With none
// connected, nothing vibrates. A pattern's "on" steps become rumble pulses at their offsets, the
// later ones started by Pump as their time comes; a repeat index is played as a single pass, since
// nothing here can stop a vibration that repeats.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/vibration_device.h"

namespace engine {

class SdlControllerVibrator : public VibrationDevice {
 public:
  // Rumble strengths (0..65535) of the low and high frequency motors.
  struct Strength {
    uint16_t low;
    uint16_t high;
  };
  static constexpr Strength kPatternStrength = {0x3000, 0xA000};  // short, crisp pulses
  static constexpr Strength kDefaultStrength = {0xC000, 0xC000};
  static constexpr uint32_t kDefaultMilliseconds = 400;

  // nullptr with `reason` set when SDL's game controller support cannot start.
  static std::unique_ptr<SdlControllerVibrator> Open(std::string& reason);
  ~SdlControllerVibrator() override;
  SdlControllerVibrator(const SdlControllerVibrator&) = delete;
  SdlControllerVibrator& operator=(const SdlControllerVibrator&) = delete;

  void PlayPattern(const std::vector<int64_t>& pattern, int repeat) override;
  void PlayDefault() override;
  void Pump() override;

  // True when a controller that can rumble is connected (and now open).
  bool HasController();

 private:
  struct Pulse {
    uint64_t startMs;  // on SDL's millisecond clock
    uint32_t durationMs;
    Strength strength;
  };
  SdlControllerVibrator() = default;
  void* Controller();  // SDL_GameController*, or nullptr
  void CloseController();

  void* controller_ = nullptr;
  std::vector<Pulse> pending_;
};

}  // namespace engine
