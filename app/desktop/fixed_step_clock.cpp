#include "app/desktop/fixed_step_clock.h"

#include <algorithm>

namespace desktop {
namespace {

// Rounding slack: a display at exactly the game's rate plays exactly one frame each time.
constexpr double kSlack = 1e-9;

}  // namespace

int FixedStepClock::Advance(double realSeconds) {
  owed_ += std::max(0.0, realSeconds);
  int frames = static_cast<int>((owed_ + kSlack) / kFrameSeconds);
  owed_ = std::max(0.0, owed_ - frames * kFrameSeconds);
  if (frames > kMostFramesPerDisplay) {
    frames = kMostFramesPerDisplay;
    owed_ = 0;
  }
  return frames;
}

}  // namespace desktop
