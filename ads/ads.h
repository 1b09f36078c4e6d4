#pragma once
// The single entry point through which the game asks for advertising: the bottom banner,
// interstitials between levels (paced), and rewarded videos. Each request becomes a task that walks
// the ad units of every provider, one unit per frame, and reports exactly once, on the main thread,
// one frame after the ad layer finished. One facade per session: a second copy destroys itself.
//
// The operations below are what the rest of the game calls; the facade's own state, providers,
// units and tasks are declared with it.
#include "platform/core/component.h"
#include "platform/core/engine_instance.h"
#include "remote/ad_types.h"

class Ads : public engine::Component {
 public:
  static inline engine::EngineInstance<Ads> Instance;

  void ShowBanner(AdCallback callback);
  void HideBanner();
  void ShowInterstitial(AdCallback callback);
  void ShowRewardedVideo(AdCallback callback, AdPlacement placement);
  bool IsRewardedVideoReady(AdPlacement placement) const;

  // Interstitial pacing: asked with the controller's current level before each interstitial, and
  // told after one was shown.
  bool CanPlayInterstitial(int currentLevel);
  void PlayedInterstitialAds(int currentLevel);
  // The level of the last rewarded video that counts against an interstitial; written by callers.
  int LastRewardVideoLevel = 0;
};
