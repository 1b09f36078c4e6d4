#pragma once
// The desktop's game clock: real time accumulates and is played as whole game frames of a fixed
// length, the headless runner's default, so the game runs exactly as the tests run it whatever
// the display does; only the number of frames drawn changes.
namespace desktop {

class FixedStepClock {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // A display frame plays at most this much game time. Up to 15 frames keep the game in real time
  // down to 4 pictures a second; a longer stall (the window was dragged, the machine slept) drops
  // the rest rather than racing through seconds of play nobody saw, and a slow machine cannot
  // fall ever further behind by owing more frames than it can play.
  static constexpr int kMostFramesPerDisplay = 15;

  // The whole game frames due once `realSeconds` more have passed; what is left of a frame waits
  // for the next call.
  int Advance(double realSeconds);
  double owed() const { return owed_; }

 private:
  double owed_ = 0;
};

}  // namespace desktop
