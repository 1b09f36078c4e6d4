/*
 * Bundles the follow-up of an interstitial into one callback: record the show, report it, then let
 * the caller continue.
 */
#include "screens/interstitial_offer.h"

#include <utility>

#include "ads/ads.h"
#include "platform/core/log.h"

bool OfferInterstitial(int level, void (*onShown)(int level), std::function<void()> then) {
  Ads* ads = Ads::Instance.Get();
  if (!ads || !ads->CanPlayInterstitial(level)) return false;
  engine::Debug::Log("Play ads");
  ads->ShowInterstitial([level, onShown, then = std::move(then)](bool isShowSucc, bool, Advertiser) {
    if (isShowSucc) {
      if (Ads::Instance) Ads::Instance->PlayedInterstitialAds(level);
      // Called without a test, so callers must pass a function here; only `then` may be empty.
      onShown(level);
    }
    if (then) then();
  });
  return true;
}
