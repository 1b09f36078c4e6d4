#pragma once
// The failure screen: the level's score or progress, and either the restart button or a revive
// offer paid by a rewarded video with a five-second countdown, after which the restart button
// replaces it.
#include <vector>

#include "screens/ui_screen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ProgressUI;
class ResultScoreUI;

class FailScreen : public UISingletonScreen<FailScreen> {
 public:
  engine::Ref<ProgressUI> Progress;
  std::vector<engine::Ref<ResultScoreUI>> ResultScoreUi;
  engine::Ref<engine::GameObject> ArriveUI;
  engine::Ref<engine::GameObject> NoArriveUI;
  bool IsArrive = false;
  engine::Ref<engine::GameObject> BtnRestart;
  engine::Ref<engine::GameObject> NetworkFail;
  engine::Ref<engine::GameObject> BtnRevive;
  engine::Ref<engine::GameObject> BtnNoThanks;
  engine::Ref<engine::GameObject> NodeScore;
  engine::Ref<engine::GameObject> NodeProgress;
  engine::Ref<engine::GameObject> NodeCountdown;
  engine::Ref<engine::Text> CountdownText;
  engine::Ref<engine::Image> CountdownProgress;

  static constexpr float kCountdownSeconds = 5;
  static constexpr float kNoThanksAfterSeconds = 2;
  // From the end of a revive video to its outcome, in real time.
  static constexpr float kAfterVideoSeconds = 0.1f;

  void Start() override;

  void Show(bool canRevive);
  void ClickVideoRevive();
  void ClickNoThanks();
  void ClickRestart();
  void Restart(bool needAds);
  // The revive video's outcome: a revive, a restart without an interstitial, or the network
  // message.
  void OnReviveVideoDone(bool isShowSucc, bool isRewarded);

  bool IsCountingDown() const { return m_countdown.IsRunning(); }

 private:
  engine::Routine Countdown();
  engine::Routine AfterVideo(bool rewarded);

  engine::RoutineHandle m_countdown;
};
