// The desktop's game clock: real frame times in, whole game frames out.
#include "app/desktop/fixed_step_clock.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using desktop::FixedStepClock;

struct DisplayCase {
  const char* name;
  std::vector<double> frameTimes;  // real seconds between two pictures
  int frames;                      // game frames played in all
  int mostInOne;                   // the most played for one picture
};

std::vector<double> Repeat(double seconds, int count) { return std::vector<double>(static_cast<size_t>(count), seconds); }

// Uneven pictures, 4 to 45 ms apart, adding up to `total` seconds.
std::vector<double> Jittered(double total) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> ms(4, 45);
  std::vector<double> out;
  for (double sum = 0; sum < total;) {
    out.push_back(std::min(ms(random) / 1000, total - sum));
    sum += out.back();
  }
  return out;
}

class FixedStepClockCase : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(FixedStepClockCase, PlaysTheRealTimeInWholeFrames) {
  const DisplayCase& c = GetParam();
  FixedStepClock clock;
  int frames = 0, mostInOne = 0;
  for (double t : c.frameTimes) {
    const int n = clock.Advance(t);
    frames += n;
    mostInOne = std::max(mostInOne, n);
  }
  EXPECT_EQ(frames, c.frames);
  EXPECT_EQ(mostInOne, c.mostInOne);
  EXPECT_LT(clock.owed(), FixedStepClock::kFrameSeconds) << "a whole frame was left owed";
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FixedStepClockCase,
    ::testing::Values(DisplayCase{"SixtyHertz", Repeat(1.0 / 60, 600), 600, 1},
                      DisplayCase{"ThirtyHertz", Repeat(1.0 / 30, 300), 600, 2},
                      DisplayCase{"HundredFortyFourHertz", Repeat(1.0 / 144, 1440), 600, 1},
                      DisplayCase{"Jittered", Jittered(10), 600, 3},
                      // A stall plays at most 15 frames and drops the rest; play then goes on.
                      DisplayCase{"Stalled", {1.0 / 60, 2.0, 1.0 / 60}, 17, FixedStepClock::kMostFramesPerDisplay},
                      DisplayCase{"ClockGoingBack", {-0.5, 1.0 / 60}, 1, 1}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

}  // namespace
