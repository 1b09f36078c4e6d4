/*
 * Keeps the HUD's buttons in step with play and turns their clicks into calls on the GamePlay
 * controller. OnGameStart and OnGameFinished switch the buttons at the two ends of a level; in
 * between, Update re-evaluates the skip button. A skip runs from its click through a rewarded
 * video to OnSkipVideoDone, which raises the user's level before asking for the next one. The two
 * time stamps pace the skip button, and cor keeps score pulses from overlapping.
 */
#include "screens/game_screen.h"

#include <string>

#include "ads/ads.h"
#include "device/vibrator.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/game_play.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "remote/analytics_wrapper.h"
#include "screens/progress_ui.h"
#include "screens/ui_manager.h"

using namespace engine;

ENGINE_COMPONENT(GameScreen, "GameScreen") {
  t.Field("LevelText", &GameScreen::LevelText);
  t.Field("Progress", &GameScreen::Progress);
  t.Field("SkipButton", &GameScreen::SkipButton);
  t.Field("FingerGuide", &GameScreen::FingerGuide);
  t.Field("TextGuide", &GameScreen::TextGuide);
  t.Field("ResetAnim", &GameScreen::ResetAnim);
  t.Field("UndoAnim", &GameScreen::UndoAnim);
  t.Field("SkinButton", &GameScreen::SkinButton);
  t.Handler("OnClickUndo", &GameScreen::OnClickUndo);
  t.Handler("OnClickReset", &GameScreen::OnClickReset);
  t.Handler("OnClickSkin", &GameScreen::OnClickSkin);
  t.Handler("OnClickSkip", &GameScreen::OnClickSkip);
}

namespace {

// The skin button and the skip are for players past the first two levels.
constexpr int kLastStarterLevel = 2;

int CurrentLevel() { return GamePlay::Instance ? GamePlay::Instance->CurrentLevel() : 0; }

void SetShown(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

void GameScreen::Awake() {
  // Remembered before a slide can move the button, because ShowSkinButton returns it to this
  // place.
  if (SkinButton) m_skinBtnPos = SkinButton->anchoredPosition();
  SetLevel(1);
  if (Progress) Progress->SetProgresss(0);
}

void GameScreen::Update() {
  if (!GamePlay::Instance || GamePlay::Instance->GameState != GameState::Gaming) return;
  const float now = Time::time();
  // Both waits must be over: a click at 10 seconds keeps the button hidden until after 12, and
  // re-evaluations are more than half a second apart.
  if (now - m_lastClickSkipTime > kSkipHideSeconds && now - m_lastCheckVideoTime > kSkipCheckSeconds) {
    UpdateSkipButton();
    m_lastCheckVideoTime = now;
  }
}

void GameScreen::SetLevel(int lv) {
  if (Progress) Progress->SetLevel(lv);
  if (LevelText) LevelText->SetText("LEVEL " + std::to_string(lv));
}

void GameScreen::SetProgresss(float p) {
  if (Progress) Progress->SetProgresss(p);
}

void GameScreen::SetScore(int /*score*/) {}  // the result screens show the score

void GameScreen::OnGameStart() {
  // Starts hidden at each level; Update brings it back once a skip can be offered.
  SetShown(SkipButton, false);
  if (UndoAnim) UndoAnim->gameObject().SetActive(true);
  // Level 2 still hides the skin button, level 3 is the first to show it.
  if (SkinButton) SkinButton->gameObject().SetActive(CurrentLevel() > kLastStarterLevel);
}

void GameScreen::OnGameFinished() {
  SetShown(SkipButton, false);
  if (UndoAnim) UndoAnim->gameObject().SetActive(false);
}

bool GameScreen::SkipVideoOffered(int level) {
  // The starter levels and a switched-off ad setting are ruled out before the ad service is asked
  // for a video.
  if (level <= kLastStarterLevel || !AnalyticsWrapper::ShowAd()) return false;
  return Ads::Instance && Ads::Instance->IsRewardedVideoReady(AdPlacement::SkipReward);
}

void GameScreen::UpdateSkipButton() {
  if (!SkipButton) return;
  const bool shown = SkipVideoOffered(CurrentLevel());
  // Compared first, so an unchanged state causes no switching at each check.
  if (SkipButton->activeSelf() != shown) SkipButton->SetActive(shown);
}

void GameScreen::ShowSkinButton() {
  if (!SkinButton) return;
  RectTransform& button = *SkinButton;
  button.gameObject().SetActive(CurrentLevel() > kLastStarterLevel);
  // Ends a slide left over from HideSkinButton, whose completion would otherwise switch the button
  // off after it has been shown again.
  Tweens::Kill(&button);
  // The tween moves x only; its completion puts back the whole remembered position.
  Tweens::AnchorPosX(button, m_skinBtnPos.x, kSkinSlideSeconds).OnComplete([this, &button] {
    button.SetAnchoredPosition(m_skinBtnPos);
  });
}

void GameScreen::HideSkinButton(bool /*anim*/) {
  if (!SkinButton) return;
  RectTransform& button = *SkinButton;
  // Switched off only when the slide has ended, so that the movement can be seen.
  Tweens::AnchorPosX(button, 0, kSkinSlideSeconds).OnComplete([&button] { button.gameObject().SetActive(false); });
}

void GameScreen::PlayRedoBtnAnim() {
  if (!UndoAnim) return;
  // The opposite trigger is cleared first, so that a Click still pending does not compete with the
  // Crash set next. RestoreRedoBtnAnim does the same the other way round.
  UndoAnim->ResetTrigger("Click");
  UndoAnim->SetTrigger("Crash");
}

void GameScreen::RestoreRedoBtnAnim() {
  if (!UndoAnim) return;
  UndoAnim->ResetTrigger("Crash");
  UndoAnim->SetTrigger("Click");
}

void GameScreen::OnScoreChanged() {
  // While the lock runs, further changes are dropped, so several within 0.05 seconds give one
  // vibration. An inactive HUD gives none and starts no routine.
  if (cor.IsRunning() || !gameObject().activeInHierarchy()) return;
  Vibrator::ImpactLight();
  cor = StartRoutine(ScorePulseLock());
}

Routine GameScreen::ScorePulseLock() {
  co_await Wait::Seconds(kScorePulseSeconds);
  // Clearing the handle releases the lock that OnScoreChanged and IsScorePulseLocked test.
  cor = RoutineHandle();
}

void GameScreen::OnClickUndo() {
  if (GamePlay::Instance) GamePlay::Instance->Undo();
  if (UIManager::Instance && UIManager::Instance->GameScreen) UIManager::Instance->GameScreen->RestoreRedoBtnAnim();
}

void GameScreen::OnClickReset() {
  Debug::Log("reset game");
  GamePlay* game = GamePlay::Instance.Get();
  if (!game) return;
  AnalyticsWrapper::PE_ResetClick(game->CurrentLevel());
  game->ResetCount += 1;
  game->ResetGame(false);
  game->EnterGameState();
  if (ResetAnim) ResetAnim->Play("Retry");
}

void GameScreen::OnClickSkin() {
  if (GamePlay::Instance) GamePlay::Instance->ShowSkinScene();
  AnalyticsWrapper::DE_Shop();
}

void GameScreen::OnClickSkip() {
  // Stamped before the video is requested, so the button stays hidden for its 2 seconds even when
  // there is no ad service.
  m_lastClickSkipTime = Time::time();
  SetShown(SkipButton, false);
  if (!Ads::Instance) return;
  // The HUD lives as long as the main scene, which a video may outlast at the session's end.
  Ads::Instance->ShowRewardedVideo(
      [self = Ref<GameScreen>(this)](bool isShowSucc, bool isRewarded, Advertiser) {
        if (self) self->OnSkipVideoDone(isShowSucc, isRewarded);
      },
      AdPlacement::SkipReward);
}

void GameScreen::OnSkipVideoDone(bool isShowSucc, bool isRewarded) {
  if (!isShowSucc || !isRewarded) return;  // the button comes back through UpdateSkipButton
  GamePlay* game = GamePlay::Instance.Get();
  if (!game) return;
  // Read before the user's level number is raised, so the ad record and the event both carry the
  // level being skipped.
  const int level = game->CurrentLevel();
  if (Ads::Instance) Ads::Instance->LastRewardVideoLevel = level;
  AnalyticsWrapper::PE_SkipClick(level);
  User& user = GGame::Game::User();
  user.SetLevelNum(user.LevelNum() + 1);
  game->NextLevel();
}
