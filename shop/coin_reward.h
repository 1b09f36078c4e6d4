#pragma once
// The coin reward after a double-reward level: five times the level's coins (at least five) for a
// rewarded video, paid as the coins fly to a counter of its own; declining goes on without them.
#include "platform/core/component.h"
#include "shop/reward_video.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

class AnimationEvent;

class CoinReward : public engine::Component {
 public:
  static constexpr int kRewardFactor = 5;

  engine::Ref<engine::Transform> TopCanvas;
  engine::Ref<engine::Button> BtnGet;
  engine::Ref<engine::GameObject> BtnShine;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::GameObject> BtnNoThank;
  engine::Ref<engine::Text> Num;
  engine::Ref<engine::Animator> FlyCoins;
  engine::Ref<engine::Animator> BigCoin;
  engine::Ref<engine::GameObject> TouchMask;
  engine::Ref<AnimationEvent> FlyCoinEvent;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnClickGet();
  void OnClickNoThank();

  // The coins the video pays.
  int Reward() const { return m_num * kRewardFactor; }

 private:
  RewardVideoButton VideoButton() const;
  void UpdateVideoButton();
  engine::Routine ShowNoThankLater();
  engine::Routine FlyCoinsCo();
  void CoinFlyEnd();
  void NextLevel();

  float m_lastCheckVideoTime = 0;
  int m_num = 1;
  engine::Ref<engine::GameObject> m_coinui;
  uint64_t m_flyEndToken = 0;
};
