#pragma once
// A vibrator that vibrates nothing and keeps a numbered record of every call, for the headless
// runner's snapshots and for tests.
#include <cstdint>
#include <vector>

#include "platform/device/vibration_device.h"

namespace engine {

enum class VibrationKind { Pattern, Default };

struct VibrationRecord {
  uint64_t sequence = 0;
  VibrationKind kind = VibrationKind::Pattern;
  std::vector<int64_t> pattern;  // empty for the default vibration
  int repeat = -1;
};

class RecordingVibrationDevice : public VibrationDevice {
 public:
  void PlayPattern(const std::vector<int64_t>& pattern, int repeat) override;
  void PlayDefault() override;

  // Records with a sequence number greater than `after`, oldest first (the most recent 4096).
  std::vector<VibrationRecord> Since(uint64_t after) const;

 private:
  void Add(VibrationRecord record);

  std::vector<VibrationRecord> records_;
  uint64_t sequence_ = 0;
};

}  // namespace engine
