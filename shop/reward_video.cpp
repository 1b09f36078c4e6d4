#include "shop/reward_video.h"

#include "ads/ads.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "remote/analytics_wrapper.h"

void RewardVideoButton::Update() const {
  const bool ready = Ads::Instance && Ads::Instance->IsRewardedVideoReady(Placement);
  if (BtnShine && BtnShine->activeSelf() != ready) BtnShine->SetActive(ready);
  if (Loading && Loading->activeSelf() == ready) Loading->SetActive(!ready);
  if (BtnGet && BtnGet->interactable() != ready) BtnGet->SetInteractable(ready);
}

void DeclineReward(int level, std::function<void()> next) {
  Ads* ads = Ads::Instance.Get();
  if (!ads || !ads->CanPlayInterstitial(level)) {
    next();
    return;
  }
  engine::Debug::Log("Play ads");
  ads->ShowInterstitial([level, next = std::move(next)](bool isShowSucc, bool, Advertiser) {
    if (isShowSucc) {
      if (Ads::Instance) Ads::Instance->PlayedInterstitialAds(level);
      AnalyticsWrapper::PE_SuccessPageInterstitialOnClickNext(level);
    }
    next();
  });
}
