/*
 * Fills in the level and score, then adds the level's points to the parking gauge. Start settles
 * the stored points at once; GaugeRun and the bar's tween only animate the way from m_currPoint to
 * m_tarPoint. When the target is the full gauge, GaugeRun also leads on to the parking scene,
 * otherwise the player leaves through ClickNextLevel.
 */
#include "screens/succ_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "device/audio_manager.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/game_play.h"
#include "platform/animation/animator.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "remote/analytics_wrapper.h"
#include "screens/interstitial_offer.h"
#include "skins/skin_manager.h"

using namespace engine;

ENGINE_COMPONENT(SuccScreen, "SuccScreen") {
  t.Field("LevelText", &SuccScreen::LevelText);
  t.Field("ScoreText", &SuccScreen::ScoreText);
  t.Field("BestScoreText", &SuccScreen::BestScoreText);
  t.Field("NewRecord", &SuccScreen::NewRecord);
  t.Field("Parking", &SuccScreen::Parking);
  t.Field("PrkingRewardProgress", &SuccScreen::PrkingRewardProgress);
  t.Field("PrkingRewardProgressBar", &SuccScreen::PrkingRewardProgressBar);
  t.Field("BtnNextLevel", &SuccScreen::BtnNextLevel);
  t.Field("LightAnim", &SuccScreen::LightAnim);
  t.Field("TouchMask", &SuccScreen::TouchMask);
  t.Field("FillTime", &SuccScreen::FillTime);
  t.Handler("ClickNextLevel", &SuccScreen::ClickNextLevel);
}

namespace {

void SetShown(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void PlaySound(const char* clip) {
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(clip, 1);
}

}  // namespace

void SuccScreen::Start() {
  GamePlay* game = GamePlay::Instance.Get();
  if (!game) return;
  if (LevelText) LevelText->SetText("Level " + std::to_string(game->CurrentLevel()) + " Passed!");
  RefreshScore();
  if (LightAnim) LightAnim->gameObject().SetActive(false);
  SetShown(TouchMask, false);

  const int pts = game->GetLevelPoint();
  // With no points to add or no look left to earn, the gauge is hidden and neither the stored
  // points nor the next-level button is touched.
  if (pts <= 0 || GGame::Game::SkinManager().CurrentParking.Value() >= kLastParking) {
    SetShown(Parking, false);
    return;
  }
  User& user = GGame::Game::User();
  m_currPoint = user.Points.Value();
  if (PrkingRewardProgressBar) PrkingRewardProgressBar->SetFillAmount(static_cast<float>(m_currPoint) / kFullGauge);
  // With 70 stored and 20 earned the target is 90, which is stored, and the button shows. With 90
  // and 25 the sum is 115, the target is capped at 100, the button hides and 0 is stored for the
  // next gauge.
  const int sum = m_currPoint + pts;
  m_tarPoint = std::min(sum, kFullGauge);
  if (sum < kFullGauge) {
    SetShown(BtnNextLevel, true);
    // The total is written before the animation starts, so it does not depend on the screen
    // staying open until the gauge has filled.
    user.Points.SetValue(m_tarPoint);
  } else {
    SetShown(BtnNextLevel, false);
    user.Points.SetValue(0);
  }
  StartRoutine(GaugeRun());
  // The tween takes the same FillTime as the counting number, so bar and number arrive together.
  if (PrkingRewardProgressBar)
    Tweens::FillAmount(*PrkingRewardProgressBar, static_cast<float>(m_tarPoint) / kFullGauge, FillTime);
}

Routine SuccScreen::GaugeRun() {
  const float end = Time::time() + FillTime;
  // Points per second: 20 points over 0.5 s give 40. FillTime is the divisor, so it must be above
  // zero.
  const float rate = static_cast<float>(m_tarPoint - m_currPoint) / FillTime;
  float value = static_cast<float>(m_currPoint);
  // Far enough in the past that the first step of the number always gets its tick sound.
  float lastSoundTime = -100;
  while (Time::time() <= end) {
    value += rate * Time::deltaTime();
    const int shown = static_cast<int>(std::floor(value));
    // The fraction builds up in value; text and m_currPoint change only when a new whole number is
    // reached.
    if (m_currPoint < shown) {
      m_currPoint = shown;
      if (PrkingRewardProgress) PrkingRewardProgress->SetText(std::to_string(m_currPoint));
      if (Time::time() - lastSoundTime > kTickSoundSeconds) {
        PlaySound("point_gauge");
        lastSoundTime = Time::time();
      }
    }
    co_await Wait::NextFrame();
  }
  // Frame times seldom add up to exactly FillTime, so the exact target is written at the end.
  if (PrkingRewardProgress) PrkingRewardProgress->SetText(std::to_string(m_tarPoint));
  // Below 100 the next-level button is already showing and nothing more happens.
  if (m_tarPoint != kFullGauge) co_return;
  PlaySound("point_gauge_complete");
  if (LightAnim) LightAnim->gameObject().SetActive(true);
  co_await Wait::Seconds(kRewardDelaySeconds);
  if (GamePlay::Instance) GamePlay::Instance->ShowParkingScene();
}

void SuccScreen::RefreshScore() {
  GamePlay* game = GamePlay::Instance.Get();
  if (!game) return;
  if (ScoreText) ScoreText->SetText(std::to_string(game->Score()));
  if (BestScoreText) {
    BestScoreText->gameObject().SetActive(!game->IsNewRecord);
    if (!game->IsNewRecord)
      BestScoreText->SetText("Best Recod: " + std::to_string(GGame::Game::User().BestScore.Value()));
  }
  SetShown(NewRecord, game->IsNewRecord);
}

void SuccScreen::ClickNextLevel() {
  // Level 0 stands in when there is no game controller.
  const int level = GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0;
  // The next level waits for the interstitial's report; a screen gone by then means the game has
  // already moved on.
  const bool offered = OfferInterstitial(level, &AnalyticsWrapper::PE_SuccessPageInterstitialOnClickNext,
                                         [self = Ref<SuccScreen>(this)] {
                                           if (self) self->NextLevel();
                                         });
  // When nothing was offered, the step is taken here instead of in the callback.
  if (!offered) NextLevel();
}

void SuccScreen::NextLevel() {
  if (GamePlay::Instance) GamePlay::Instance->NextLevel();
}
