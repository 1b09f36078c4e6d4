#pragma once
// The parking-lot reward when the points gauge is full: the next parking-lot look for a rewarded
// video; declining goes on without it. The picture is a sprite in the world that the scene's own
// camera films through a window of its canvas, so while it is up the pop-ups of the lot (the
// success screen that opened it) are put out of sight.
#include "platform/core/component.h"
#include "shop/reward_video.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

class ParkingScreen : public RewardVideoScreen {
 public:
  static constexpr int kLastParking = 4;
  static constexpr float kCloseDelaySeconds = 1.25f;

  ParkingScreen() : RewardVideoScreen(AdPlacement::Parking) {}

  engine::Ref<engine::Animator> ParkingAnim;
  engine::Ref<engine::SpriteRenderer> ParkingSpriteRenderer;
  // The look's sign over its picture, as a bay shows it (the picture is the paint alone).
  engine::Ref<engine::SpriteRenderer> ParkingSignRenderer;

  void Start() override;
  void OnDestroy() override;

  void OnClickGet();
  void OnClickNoThank();

  // The look offered: the next after the current one, at most the last.
  int OfferedParking() const { return m_parking; }

 private:
  engine::Routine CloseCo();

  int m_parking = 1;
};
