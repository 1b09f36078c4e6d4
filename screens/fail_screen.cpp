/*
 * Offers either a plain restart or a revive against a countdown. Show picks the mode and starts
 * the Countdown routine, which ends by calling Show(false). The revive button leads through a
 * rewarded video to OnReviveVideoDone and AfterVideo, which re-enters play or restarts; the other
 * two buttons lead to Restart. The shared state is m_countdown, which has to be cleared whenever
 * the routine ends or is cut off, since IsCountingDown and the next Show rely on it.
 */
#include "screens/fail_screen.h"

#include <cmath>
#include <string>

#include "ads/ads.h"
#include "gameplay/game_play.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/math/scalar.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "remote/analytics_wrapper.h"
#include "screens/interstitial_offer.h"
#include "screens/progress_ui.h"
#include "screens/result_score_ui.h"

using namespace engine;

ENGINE_COMPONENT(FailScreen, "FailScreen") {
  t.Field("Progress", &FailScreen::Progress);
  t.Field("ResultScoreUi", &FailScreen::ResultScoreUi);
  t.Field("ArriveUI", &FailScreen::ArriveUI);
  t.Field("NoArriveUI", &FailScreen::NoArriveUI);
  t.Field("IsArrive", &FailScreen::IsArrive);
  t.Field("BtnRestart", &FailScreen::BtnRestart);
  t.Field("NetworkFail", &FailScreen::NetworkFail);
  t.Field("BtnRevive", &FailScreen::BtnRevive);
  t.Field("BtnNoThanks", &FailScreen::BtnNoThanks);
  t.Field("NodeScore", &FailScreen::NodeScore);
  t.Field("NodeProgress", &FailScreen::NodeProgress);
  t.Field("NodeCountdown", &FailScreen::NodeCountdown);
  t.Field("CountdownText", &FailScreen::CountdownText);
  t.Field("CountdownProgress", &FailScreen::CountdownProgress);
  t.Handler("ClickVideoRevive", &FailScreen::ClickVideoRevive);
  t.Handler("ClickNoThanks", &FailScreen::ClickNoThanks);
  t.Handler("ClickRestart", &FailScreen::ClickRestart);
}

namespace {

void SetShown(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

bool IsShown(const Ref<GameObject>& go) { return go && go->activeSelf(); }

int CurrentLevel() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0; }

}  // namespace

void FailScreen::Show(bool canRevive) {
  SetShown(NetworkFail, false);
  SetShown(BtnRestart, !canRevive);
  SetShown(NodeCountdown, canRevive);
  SetShown(BtnRevive, canRevive);
  SetShown(BtnNoThanks, false);
  if (IsArrive) SetShown(NodeScore, true);
  if (canRevive) SetShown(NodeScore, false);
  SetShown(NodeProgress, !IsArrive);
  // A repeated Show must not leave two countdowns writing the same text and bar. When Countdown
  // itself is the caller it has already cleared the handle, so it does not stop itself here.
  if (m_countdown.IsRunning()) StopRoutine(m_countdown);
  m_countdown = RoutineHandle();
  if (!canRevive) return;
  if (CountdownText) CountdownText->SetText("5");
  if (CountdownProgress) CountdownProgress->SetFillAmount(1);
  m_countdown = StartRoutine(Countdown());
}

void FailScreen::Start() {
  SetShown(ArriveUI, IsArrive);
  SetShown(NoArriveUI, !IsArrive);
  SetShown(NodeScore, IsArrive);
  SetShown(NodeProgress, !IsArrive);
  // False selects the "% completed" label instead of the "cleared!" one.
  if (Progress) Progress->RefreshResultUI(false);
  for (const Ref<ResultScoreUI>& score : ResultScoreUi)
    if (score) score->Refresh();
}

Routine FailScreen::Countdown() {
  const float start = Time::time();
  for (;;) {
    const float t = Time::time() - start;
    if (t > kCountdownSeconds) {
      // Cleared before Show, which would otherwise find the handle of this very routine and stop
      // it while it is still executing.
      m_countdown = RoutineHandle();
      Show(false);
      co_return;
    }
    // The decline button appears once more than 2 seconds have passed; the IsShown test avoids
    // switching it again on every later frame.
    if (t > kNoThanksAfterSeconds && !IsShown(BtnNoThanks)) SetShown(BtnNoThanks, true);
    if (CountdownProgress) CountdownProgress->SetFillAmount(Clamp01((kCountdownSeconds - t) / kCountdownSeconds));
    // Rounded up so that the number matches the second in progress: at t = 0.2 the remaining 4.8
    // shows as 5, and at t = 4.5 the remaining 0.5 shows as 1, with the bar at 0.1.
    if (CountdownText) CountdownText->SetText(std::to_string(static_cast<int>(std::ceil(kCountdownSeconds - t))));
    co_await Wait::NextFrame();
  }
}

void FailScreen::ClickVideoRevive() {
  // Read at the click and captured below, so the video is recorded for the level it was requested
  // on.
  const int level = CurrentLevel();
  AnalyticsWrapper::PE_VideoReviveClick(true, level);
  if (!Ads::Instance) return;
  // The countdown runs on meanwhile. The video counts against an interstitial on this level
  // whatever its outcome, even when the screen went away before it reported.
  Ads::Instance->ShowRewardedVideo(
      [self = Ref<FailScreen>(this), level](bool isShowSucc, bool isRewarded, Advertiser) {
        if (Ads::Instance) Ads::Instance->LastRewardVideoLevel = level;
        if (self) self->OnReviveVideoDone(isShowSucc, isRewarded);
      },
      AdPlacement::ReviveReward);
}

void FailScreen::OnReviveVideoDone(bool isShowSucc, bool isRewarded) {
  // A video that could not be shown only brings up the message; the countdown and the buttons stay
  // as they are.
  if (!isShowSucc) {
    SetShown(NetworkFail, true);
    return;
  }
  StartRoutine(AfterVideo(isRewarded));
}

Routine FailScreen::AfterVideo(bool rewarded) {
  co_await Wait::RealSeconds(kAfterVideoSeconds);
  if (!rewarded) {
    Restart(false);
    co_return;
  }
  AnalyticsWrapper::PE_VideoRevive(CurrentLevel());
  AnalyticsWrapper::RE_VideRevive();
  // Unlike Restart, this path calls neither SetScore(0) nor ResetGame before going back into play.
  if (GamePlay::Instance) GamePlay::Instance->EnterGameState();
}

void FailScreen::ClickNoThanks() {
  // Off and on again: this stops the countdown and every other sequence running on the screen.
  gameObject().SetActive(false);
  gameObject().SetActive(true);
  // The routine was cut off before it could clear its own handle, so that is done here.
  m_countdown = RoutineHandle();
  SetShown(BtnNoThanks, false);
  AnalyticsWrapper::PE_VideoReviveClick(false, CurrentLevel());
  Restart(true);
}

void FailScreen::ClickRestart() { Restart(true); }

void FailScreen::Restart(bool needAds) {
  GamePlay* game = GamePlay::Instance.Get();
  // Without a controller nothing happens, and no interstitial is requested either.
  if (!game) return;
  // The restart never waits for the interstitial.
  if (needAds) OfferInterstitial(game->CurrentLevel(), &AnalyticsWrapper::PE_FailPageInterstitialOnClickRestart, {});
  game->SetScore(0);
  game->ResetGame(false);
  game->EnterGameState();
}
