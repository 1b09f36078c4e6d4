#pragma once
// The device's vibrator, as the game's haptics reach it. Front ends pick one: the desktop a
// rumble-capable game controller, the headless runner a device that records what it was asked.
// With none set, nothing vibrates.
//
// Contract: PlayPattern takes alternating off and on durations in milliseconds, starting with an
// off duration, and a repeat index where -1 plays the pattern once; PlayDefault is the device's
// own default vibration. Both return at once (the vibration runs on its own). Pump is called
// once a frame, for devices that play a pattern's later steps as time goes by. All calls come
// from the main thread.
#include <cstdint>
#include <vector>

namespace engine {

class VibrationDevice {
 public:
  virtual ~VibrationDevice() = default;
  virtual void PlayPattern(const std::vector<int64_t>& pattern, int repeat) = 0;
  virtual void PlayDefault() = 0;
  virtual void Pump() {}
};

}  // namespace engine
