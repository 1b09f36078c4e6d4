#pragma once
// How the ad network simulator shows its ads to a player. Without a presenter (headless, tests)
// ads are shown to no one and close after their settings' show time; the desktop installs the
// house-ad cards (platform/ads/house_ad_cards.h), where the player closes them.
//
// Every call, and every callback a presenter makes, is on the main thread.
#include <functional>
#include <string>

#include "platform/ads/mediation_sdk.h"

namespace engine {

struct FullScreenAd {
  AdKind kind = AdKind::Interstitial;
  std::string unitId;
  double videoSeconds = 5;       // rewarded video: how long it plays before the reward is earned
  double closeDelaySeconds = 2;  // interstitial: how long before it can be closed
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Shows the ad until the player closes it; `closed(watchedToEnd)` says whether a video played to
  // its end first (always true for an interstitial).
  virtual void ShowFullScreen(const FullScreenAd& ad, std::function<void(bool watchedToEnd)> closed) = 0;
  // The banner in the strip at the bottom of the screen.
  virtual void SetBannerShown(bool shown) = 0;
  // Asks the player whether ads may be personalised.
  virtual void AskConsent(std::function<void(bool personalized)> answered) = 0;
};

}  // namespace engine
