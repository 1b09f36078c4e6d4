/*
 * Switches the persistent screens through SetPersistent and clones pop-ups under the Popup layer
 * through AddPopup. The hall, game and result states set the persistent screens and then clear the
 * layer, so a pop-up belonging to a new state has to be added after that call. Score, progress,
 * guides and button animations are forwarded to the HUD and do nothing when GameScreen is unset.
 */
#include "screens/ui_manager.h"

#include "platform/animation/animator.h"
#include "platform/core/clone.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "presentation/transform_extension.h"
#include "screens/coin_ui.h"
#include "screens/fail_screen.h"
#include "screens/game_screen.h"
#include "screens/paused_screen.h"
#include "screens/succ_screen.h"
#include "screens/touch_pad.h"

using namespace engine;

ENGINE_COMPONENT(UIManager, "UIManager") {
  t.Field("CoinUi", &UIManager::CoinUi);
  t.Field("Popup", &UIManager::Popup);
  t.Field("MainScreen", &UIManager::MainScreen);
  t.Field("GameScreen", &UIManager::GameScreen);
  t.Field("TouchPad", &UIManager::TouchPad);
  t.Field("GuideScreenTemplate", &UIManager::GuideScreenTemplate);
  t.Field("SuccScreenTemplate", &UIManager::SuccScreenTemplate);
  t.Field("FailScreenTemplate", &UIManager::FailScreenTemplate);
  t.Field("PausedScreenTemplate", &UIManager::PausedScreenTemplate);
  t.Field("SkinRewardTemplate", &UIManager::SkinRewardTemplate);
  t.Field("CoinRewardTemplate", &UIManager::CoinRewardTemplate);
}

namespace {

template <class T>
void SetShown(const Ref<T>& screen, bool shown) {
  if (!screen) return;
  // A GameObject is switched directly, a component through the object it sits on; the choice is
  // made at compile time because the two types have different members.
  if constexpr (std::is_same_v<T, GameObject>) {
    screen->SetActive(shown);
  } else {
    screen->gameObject().SetActive(shown);
  }
}

template <class T>
const GameObject* TemplateOf(const Ref<T>& templ) {
  // An unset template becomes null, which AddPopup answers by adding nothing.
  if (!templ) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return templ.Get();
  } else {
    return &templ->gameObject();
  }
}

}  // namespace

void UIManager::Awake() {
  // A second manager destroys its own object and returns before registering, so the first one
  // stays both Instance and the registered ScreenFlow.
  if (Instance && Instance.Get() != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  ScreenFlow::Register(*this);
}

void UIManager::SetPersistent(bool hall, bool hud, bool touchPad) {
  SetShown(GameScreen, hud);
  SetShown(MainScreen, hall);
  SetShown(TouchPad, touchPad);
}

void UIManager::DestroyAllPopups() {
  if (Popup) TransformExtension::DestroyChildren(*Popup);
}

GameObject* UIManager::AddPopup(const GameObject* templ) {
  if (!templ || !Popup) return nullptr;
  // The clone becomes a child of Popup, which is what lets DestroyAllPopups find it later.
  return Instantiate(*templ, Popup.Get());
}

void UIManager::ShowHallUI() {
  SetPersistent(true, false, true);
  DestroyAllPopups();
}

void UIManager::ShowGameUI() {
  SetPersistent(false, true, true);
  DestroyAllPopups();
}

// The HUD is left as it is here; ShowFailUI is the one that hides it.
void UIManager::ShowResultUI() {
  SetShown(MainScreen, false);
  SetShown(TouchPad, false);
  DestroyAllPopups();
}

void UIManager::ShowFailUI() {
  SetShown(GameScreen, false);
  // Instance holds the live clone, so a repeated call adds no second fail screen. The success and
  // paused screens are guarded the same way.
  if (!FailScreen::Instance) AddPopup(TemplateOf(FailScreenTemplate));
}

void UIManager::ShowSuccScreen() {
  if (!SuccScreen::Instance) AddPopup(TemplateOf(SuccScreenTemplate));
}

void UIManager::ShowPausedScreen() {
  if (!PausedScreen::Instance) AddPopup(TemplateOf(PausedScreenTemplate));
}

// No live clone is looked for here, so each call adds another one; the two reward screens behave
// alike.
void UIManager::ShowGuideScreen() { AddPopup(TemplateOf(GuideScreenTemplate)); }

GameObject* UIManager::ShowSkinReward() { return AddPopup(TemplateOf(SkinRewardTemplate)); }

void UIManager::ShowCoinReward() { AddPopup(TemplateOf(CoinRewardTemplate)); }

void UIManager::SetScore(int score) {
  if (GameScreen) GameScreen->SetScore(score);
}

void UIManager::SetProgresss(float p) {
  if (GameScreen) GameScreen->SetProgresss(p);
}

void UIManager::ResetGameScreen(int levelNum, float progress, int score) {
  if (!GameScreen) return;
  GameScreen->SetLevel(levelNum);
  GameScreen->SetProgresss(progress);
  GameScreen->SetScore(score);
}

void UIManager::ShowFailUI(bool isArrive, bool canRevive) {
  // The overload without arguments makes the clone if none is live. A fail screen that was already
  // up is reused and receives the new flags too.
  ShowFailUI();
  if (FailScreen* fail = FailScreen::Instance.Get()) {
    fail->IsArrive = isArrive;
    fail->Show(canRevive);
  }
}

void UIManager::OnGameStart() {
  if (GameScreen) GameScreen->OnGameStart();
}

void UIManager::UpdateSkipButton() {
  if (GameScreen) GameScreen->UpdateSkipButton();
}

void UIManager::OnGameFinished() {
  if (GameScreen) GameScreen->OnGameFinished();
}

void UIManager::JumpUndoButtonToRestored() {
  // Starting "Restore" at its end puts the button in its final pose without playing the clip.
  if (GameScreen && GameScreen->UndoAnim) GameScreen->UndoAnim->Play("Restore", 0, 1);
}

void UIManager::ShowSkinButton() {
  if (GameScreen) GameScreen->ShowSkinButton();
}

void UIManager::HideSkinButton(bool anim) {
  if (GameScreen) GameScreen->HideSkinButton(anim);
}

void UIManager::PlayRedoBtnAnim() {
  if (GameScreen) GameScreen->PlayRedoBtnAnim();
}

void UIManager::RestoreRedoBtnAnim() {
  if (GameScreen) GameScreen->RestoreRedoBtnAnim();
}

void UIManager::SetFingerGuideActive(bool active) {
  // SetShown also accepts an unset guide, so both the HUD and its guide may be absent.
  if (GameScreen) SetShown(GameScreen->FingerGuide, active);
}

void UIManager::SetTextGuideActive(bool active) {
  if (GameScreen) SetShown(GameScreen->TextGuide, active);
}
