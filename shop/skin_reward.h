#pragma once
// The skin reward pop-up: one car skin for a rewarded video. No flow of the game opens it; whoever
// does (UIManager::ShowSkinReward) gives it its skin through Setup.
#include "platform/core/component.h"
#include "screens/ui_screen.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SkinReward : public UISingletonScreen<SkinReward> {
 public:
  static constexpr float kCancelDelaySeconds = 2.0f;
  static constexpr float kUseDelaySeconds = 0.2f;
  static constexpr float kUseFailDelaySeconds = 0.1f;

  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::GameObject> BtnCancel;
  engine::Ref<engine::GameObject> NetworkFail;
  bool NextShowSuccScreen = false;

  void Start() override;

  void Setup(int skinId);
  void OnClickUse();
  void OnClickCancel();

  int SkinId() const { return m_skinId; }

 private:
  engine::Routine ShowCancelBtn();
  engine::Routine DoUseDelay();
  engine::Routine DoUseFailDelay();
  void Close();

  int m_skinId = 0;
};
