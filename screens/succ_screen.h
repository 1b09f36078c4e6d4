#pragma once
// The success screen: the passed level, its score, the parking-lot points gauge and the button
// to the next level. A gauge that fills up opens the parking-lot reward instead of the button.
#include "platform/core/component.h"
#include "screens/ui_screen.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

class SuccScreen : public UISingletonScreen<SuccScreen> {
 public:
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> ScoreText;
  engine::Ref<engine::Text> BestScoreText;
  engine::Ref<engine::GameObject> NewRecord;
  engine::Ref<engine::GameObject> Parking;
  engine::Ref<engine::Text> PrkingRewardProgress;
  engine::Ref<engine::Image> PrkingRewardProgressBar;
  engine::Ref<engine::GameObject> BtnNextLevel;
  engine::Ref<engine::Animator> LightAnim;
  engine::Ref<engine::GameObject> TouchMask;
  float FillTime = 0.5f;

  static constexpr int kFullGauge = 100;
  // The gauge's tick sound plays at most this often.
  static constexpr float kTickSoundSeconds = 0.1f;
  // From the full gauge's light to the parking-lot reward.
  static constexpr float kRewardDelaySeconds = 0.333f;
  // At this many parking looks there is nothing left to earn.
  static constexpr int kLastParking = 4;

  void Start() override;

  void RefreshScore();
  void ClickNextLevel();
  void NextLevel();

  int CurrentPoint() const { return m_currPoint; }
  int TargetPoint() const { return m_tarPoint; }

 private:
  engine::Routine GaugeRun();

  int m_currPoint = 0;
  int m_tarPoint = 0;
};
