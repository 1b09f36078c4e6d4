#pragma once
// The screen switcher: switches the persistent screens (hall, HUD, touch receiver) on and off as
// the game changes state, and clones the pop-up screens under one layer that every state change
// clears. It is how the controller and the vehicles reach the screens (ScreenFlow).
#include "gameplay/screen_flow.h"
#include "platform/core/component.h"
#include "platform/core/engine_instance.h"

namespace engine {
class RectTransform;
}

class CoinUI;
class FailScreen;
class GameScreen;
class PausedScreen;
class SuccScreen;
class TouchPad;

class UIManager : public engine::Component, public ScreenFlow {
 public:
  static inline engine::EngineInstance<UIManager> Instance;

  engine::Ref<CoinUI> CoinUi;
  engine::Ref<engine::RectTransform> Popup;
  engine::Ref<engine::GameObject> MainScreen;
  engine::Ref<::GameScreen> GameScreen;
  engine::Ref<::TouchPad> TouchPad;
  engine::Ref<engine::GameObject> GuideScreenTemplate;
  engine::Ref<SuccScreen> SuccScreenTemplate;
  engine::Ref<FailScreen> FailScreenTemplate;
  engine::Ref<PausedScreen> PausedScreenTemplate;
  engine::Ref<engine::GameObject> SkinRewardTemplate;
  engine::Ref<engine::GameObject> CoinRewardTemplate;

  void Awake() override;

  void ShowHallUI();
  void ShowGameUI() override;
  void ShowResultUI() override;
  void ShowFailUI();
  void ShowSuccScreen() override;
  void ShowPausedScreen();
  void ShowGuideScreen();
  // The clone's root; its reward component comes with the reward screens.
  engine::GameObject* ShowSkinReward();
  void ShowCoinReward();
  void SetScore(int score) override;
  void SetProgresss(float p) override;
  void ResetGameScreen(int levelNum, float progress, int score) override;

  // ---- What else the controller and the vehicles ask of the screens ----------------------------
  void ShowFailUI(bool isArrive, bool canRevive) override;
  void OnGameStart() override;
  void UpdateSkipButton() override;
  void OnGameFinished() override;
  void JumpUndoButtonToRestored() override;
  void ShowSkinButton() override;
  void HideSkinButton(bool anim) override;
  void PlayRedoBtnAnim() override;
  void RestoreRedoBtnAnim() override;
  void SetFingerGuideActive(bool active) override;
  void SetTextGuideActive(bool active) override;

 private:
  void DestroyAllPopups();
  engine::GameObject* AddPopup(const engine::GameObject* templ);
  void SetPersistent(bool hall, bool hud, bool touchPad);
};
