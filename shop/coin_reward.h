#pragma once
// The coin reward after a double-reward level: five times the level's coins (at least five) for a
// rewarded video, paid as the coins fly to a counter of its own; declining goes on without them.
#include "platform/core/component.h"
#include "shop/reward_video.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class AnimationEvent;

class CoinReward : public RewardVideoScreen {
 public:
  static constexpr int kRewardFactor = 5;

  CoinReward() : RewardVideoScreen(AdPlacement::CoinReward) {}

  engine::Ref<engine::Transform> TopCanvas;
  engine::Ref<engine::Text> Num;
  engine::Ref<engine::Animator> FlyCoins;
  engine::Ref<engine::Animator> BigCoin;
  engine::Ref<engine::GameObject> TouchMask;
  engine::Ref<AnimationEvent> FlyCoinEvent;

  void Start() override;
  void OnDestroy() override;

  void OnClickGet();
  void OnClickNoThank();

  // The coins the video pays.
  int Reward() const { return m_num * kRewardFactor; }

 private:
  engine::Routine FlyCoinsCo();
  void CoinFlyEnd();
  void NextLevel();

  int m_num = 1;
  engine::Ref<engine::GameObject> m_coinui;
  uint64_t m_flyEndToken = 0;
};
