#pragma once
// What the reward screens share: the video button that follows whether a rewarded video is ready,
// and declining, which may show an interstitial before going on.
#include <functional>

#include "platform/core/component.h"
#include "remote/ad_types.h"

namespace engine {
class Button;
}

// The get button, its glow and the waiting indicator of one placement: ready shows the glow and
// makes the button interactable, not ready shows the indicator. Only what changes is switched.
struct RewardVideoButton {
  engine::Button* BtnGet = nullptr;
  engine::GameObject* BtnShine = nullptr;
  engine::GameObject* Loading = nullptr;
  AdPlacement Placement = AdPlacement::CoinReward;

  void Update() const;
};

// How often a reward screen asks whether its video is ready, in seconds of game time.
inline constexpr float kVideoCheckSeconds = 0.5f;
// The decline button shows this long after a reward screen opens.
inline constexpr float kNoThankDelaySeconds = 2.0f;

// Declining a reward: an interstitial first when one is due on this level (noted and reported when
// it was shown), then `next`, in every case exactly once.
void DeclineReward(int level, std::function<void()> next);

// A rewarded video was shown and earned.
inline bool Rewarded(bool isShowSucc, bool isRewarded) { return isShowSucc && isRewarded; }
