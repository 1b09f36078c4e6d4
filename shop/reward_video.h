#pragma once
// What the coin and parking-lot rewards share: the get button that follows whether a rewarded
// video of their placement is ready, the decline button that shows a while after opening, and
// declining, which may show an interstitial before going on.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "remote/ad_types.h"

namespace engine {
class Button;
}

class RewardVideoScreen : public engine::Component {
 public:
  // How often the screen asks whether its video is ready, in seconds of game time.
  static constexpr float kVideoCheckSeconds = 0.5f;
  // The decline button shows this long after the screen opens.
  static constexpr float kNoThankDelaySeconds = 2.0f;

  engine::Ref<engine::Button> BtnGet;
  engine::Ref<engine::GameObject> BtnShine;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::GameObject> BtnNoThank;

  void Update() override;

  // The fields above, for the field table of a screen of this kind.
  template <class T>
  static void DescribeVideoFields(engine::FieldTableFor<T>& t) {
    t.Field("BtnGet", &T::BtnGet);
    t.Field("BtnShine", &T::BtnShine);
    t.Field("Loading", &T::Loading);
    t.Field("BtnNoThank", &T::BtnNoThank);
  }

 protected:
  explicit RewardVideoScreen(AdPlacement placement) : m_placement(placement) {}

  // When the screen first runs: the decline hidden until its delay is over, the get button as
  // readiness says.
  void StartVideoScreen();
  // Ready shows the glow and makes the get button interactable, not ready shows the waiting
  // line; only what changes is switched.
  void UpdateVideoButton();
  // The decline does not come after all (the reward is being granted).
  void CancelNoThank() { m_noThankCancelled = true; }
  // Declining: an interstitial first when one is due on this level (noted and reported when it
  // was shown), then `next`, in every case exactly once.
  static void DeclineReward(int level, std::function<void()> next);

 private:
  engine::Routine ShowNoThankLater();

  AdPlacement m_placement;
  float m_lastCheckVideoTime = 0;
  bool m_noThankCancelled = false;
};

// A rewarded video was shown and earned.
inline bool Rewarded(bool isShowSucc, bool isRewarded) { return isShowSucc && isRewarded; }
