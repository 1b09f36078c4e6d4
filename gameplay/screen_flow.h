#pragma once
// What the controller and the vehicles tell the screens. The screens sit above gameplay, so this
// layer declares the calls it makes and the screen switcher (UIManager) implements them and
// registers itself. With no screens registered (a lot without a canvas), nothing is shown and play
// goes on.
#include "platform/core/object.h"

namespace engine {
class Component;
}

class ScreenFlow {
 public:
  virtual ~ScreenFlow() = default;

  // The registered screens, or none once their component is gone.
  static ScreenFlow* Current();
  // `screens` is a component that implements this interface; a later registration replaces it.
  static void Register(engine::Component& screens);

  // The screen switcher.
  virtual void ShowGameUI() = 0;
  virtual void ResetGameScreen(int levelNum, float progress, int score) = 0;
  virtual void SetScore(int score) = 0;
  virtual void SetProgresss(float progress) = 0;
  virtual void ShowResultUI() = 0;
  virtual void ShowSuccScreen() = 0;
  // ShowFailUI, then the failure screen's IsArrive and Show(canRevive).
  virtual void ShowFailUI(bool isArrive, bool canRevive) = 0;

  // The HUD.
  virtual void OnGameStart() = 0;
  virtual void UpdateSkipButton() = 0;
  virtual void OnGameFinished() = 0;
  // The undo button's animator jumps to the end of its "Restore" state (layer 0, normalized time 1).
  virtual void JumpUndoButtonToRestored() = 0;
  virtual void ShowSkinButton() = 0;
  virtual void HideSkinButton(bool anim) = 0;
  virtual void PlayRedoBtnAnim() = 0;
  virtual void RestoreRedoBtnAnim() = 0;
  // The tutorial hints on the HUD.
  virtual void SetFingerGuideActive(bool active) = 0;
  virtual void SetTextGuideActive(bool active) = 0;
};
