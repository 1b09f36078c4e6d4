#pragma once
// Watches a run for how much its timing may slip: where two vehicles pass through the same place
// at different moments, how far apart in time they are there. A small window means one of them a
// little later (or earlier) would hit the other; routes that never share a place have none.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/footprint.h"

namespace Vandrel::Game {
class Level;
}

namespace levelcheck {

using Vandrel::Game::Footprint;

struct TimingWindow {
  double seconds = 0;  // how far apart in time the two are where they come closest to meeting
  std::string what;    // "red and blue"
  double at = 0;       // when the first of them is there, seconds into the run

  std::string Describe() const;
};

class TimingWatch {
 public:
  void Observe(const Vandrel::Game::Level& level, double seconds);
  // The smallest window over every pair of vehicles, counting two poses as the same place when
  // their footprints come within `margin`; nullopt when no two routes share a place.
  std::optional<TimingWindow> Window(float margin) const;

 private:
  using Pose = std::pair<double, Footprint>;
  std::map<std::string, std::vector<Pose>> tracks_;
};

}  // namespace levelcheck
