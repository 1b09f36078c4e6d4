#pragma once
// The HUD shown while a level is played: the level number and progress, the undo, reset, skip
// and skin buttons, and the two tutorial hints.
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace engine {
class Animator;
class RectTransform;
class Text;
}  // namespace engine

class ProgressUI;

class GameScreen : public engine::Component {
 public:
  engine::Ref<engine::Text> LevelText;
  engine::Ref<ProgressUI> Progress;
  engine::Ref<engine::GameObject> SkipButton;
  engine::Ref<engine::GameObject> FingerGuide;
  engine::Ref<engine::GameObject> TextGuide;
  engine::Ref<engine::Animator> ResetAnim;
  // On the undo button's own object: showing the button is switching this object.
  engine::Ref<engine::Animator> UndoAnim;
  engine::Ref<engine::RectTransform> SkinButton;

  // How long a pressed skip button stays hidden, and how often its visibility is re-evaluated.
  static constexpr float kSkipHideSeconds = 2;
  static constexpr float kSkipCheckSeconds = 0.5f;
  static constexpr float kSkinSlideSeconds = 0.2f;
  static constexpr float kScorePulseSeconds = 0.05f;

  void Awake() override;
  void Update() override;

  void SetLevel(int lv);
  void SetProgresss(float p);
  void SetScore(int score);
  void OnGameStart();
  void OnGameFinished();
  void UpdateSkipButton();
  void ShowSkinButton();
  void HideSkinButton(bool anim);
  void PlayRedoBtnAnim();
  void RestoreRedoBtnAnim();
  void OnScoreChanged();

  void OnClickUndo();
  void OnClickReset();
  void OnClickSkin();
  void OnClickSkip();
  // The skip video's outcome: only a video watched to its reward moves on one level.
  void OnSkipVideoDone(bool isShowSucc, bool isRewarded);

  bool IsScorePulseLocked() const { return cor.IsRunning(); }

 private:
  // The skip is offered on levels above 2, with the "show_ad" switch on and a video ready.
  static bool SkipVideoOffered(int level);
  engine::Routine ScorePulseLock();

  float m_lastClickSkipTime = 0;
  float m_lastCheckVideoTime = 0;
  engine::RoutineHandle cor;
  engine::Vector2 m_skinBtnPos;
};
