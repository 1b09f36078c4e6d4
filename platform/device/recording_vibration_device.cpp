/*
 * Stores vibration calls as numbered records, which a reader polls by passing Since the last
 * sequence number it saw. Both play methods go through Add, which assigns the number.
 */
#include "platform/device/recording_vibration_device.h"

#include <cstddef>

namespace engine {
namespace {
constexpr size_t kKeptRecords = 4096;
}  // namespace

void RecordingVibrationDevice::PlayPattern(const std::vector<int64_t>& pattern, int repeat) {
  Add({0, VibrationKind::Pattern, pattern, repeat});
}

void RecordingVibrationDevice::PlayDefault() { Add({0, VibrationKind::Default, {}, -1}); }

void RecordingVibrationDevice::Add(VibrationRecord record) {
  // Drops the oldest record first: after 4097 calls, numbers 2 to 4097 remain.
  if (records_.size() >= kKeptRecords) records_.erase(records_.begin());
  record.sequence = ++sequence_;
  records_.push_back(std::move(record));
}

std::vector<VibrationRecord> RecordingVibrationDevice::Since(uint64_t after) const {
  std::vector<VibrationRecord> out;
  for (const VibrationRecord& r : records_)
    if (r.sequence > after) out.push_back(r);
  return out;
}

}  // namespace engine
