#pragma once
// What a headless snapshot holds: the controller, the profile, the vehicles, the coins, the undo
// stack, the ads facade, the outside services (remote configuration, pending notifications), and
// the sounds, vibrations, analytics events, ad calls and log lines since the previous snapshot.
#include <cstdint>
#include <string>

#include "platform/content/json_fwd.h"

namespace engine {
class RecordingVibrationDevice;
}

namespace headless {

struct SnapshotMarks {
  uint64_t log = 0;        // last log sequence already reported
  uint64_t sound = 0;      // last sound sequence already reported
  uint64_t haptics = 0;    // last vibration sequence already reported
  uint64_t analytics = 0;  // last analytics event already reported
  uint64_t adCall = 0;     // last ads facade call already reported
};

// `haptics` is the headless runner's vibrator (none: no vibrations to report).
engine::Json MakeSnapshot(const std::string& label, SnapshotMarks& marks, const engine::RecordingVibrationDevice* haptics);

}  // namespace headless
