/*
 * Keeps the get button in step with whether a rewarded video is ready and holds the decline button
 * back for a while. StartVideoScreen sets both up once, then Update polls readiness about every
 * half second. DeclineReward stands apart: it is static and uses no screen state.
 */
#include "shop/reward_video.h"

#include "ads/ads.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "remote/analytics_wrapper.h"

using namespace engine;

void RewardVideoScreen::StartVideoScreen() {
  if (BtnNoThank) BtnNoThank->SetActive(false);
  StartRoutine(ShowNoThankLater());
  UpdateVideoButton();
}

void RewardVideoScreen::Update() {
  if (Time::time() - m_lastCheckVideoTime > kVideoCheckSeconds) UpdateVideoButton();
}

void RewardVideoScreen::UpdateVideoButton() {
  // Stamped here rather than in Update, so the check made by StartVideoScreen also starts a full
  // interval.
  m_lastCheckVideoTime = Time::time();
  const bool ready = Ads::Instance && Ads::Instance->IsRewardedVideoReady(m_placement);
  if (BtnShine && BtnShine->activeSelf() != ready) BtnShine->SetActive(ready);
  if (Loading && Loading->activeSelf() == ready) Loading->SetActive(!ready);
  if (BtnGet && BtnGet->interactable() != ready) BtnGet->SetInteractable(ready);
}

Routine RewardVideoScreen::ShowNoThankLater() {
  co_await Wait::Seconds(kNoThankDelaySeconds);
  // The flag is read after the wait, as the reward may be granted within those two seconds.
  if (BtnNoThank && !m_noThankCancelled) BtnNoThank->SetActive(true);
}

void RewardVideoScreen::DeclineReward(int level, std::function<void()> next) {
  Ads* ads = Ads::Instance.Get();
  if (!ads || !ads->CanPlayInterstitial(level)) {
    next();
    return;
  }
  Debug::Log("Play ads");
  ads->ShowInterstitial([level, next = std::move(next)](bool isShowSucc, bool, Advertiser) {
    if (isShowSucc) {
      if (Ads::Instance) Ads::Instance->PlayedInterstitialAds(level);
      AnalyticsWrapper::PE_SuccessPageInterstitialOnClickNext(level);
    }
    next();
  });
}
