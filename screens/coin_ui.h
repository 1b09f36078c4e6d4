#pragma once
// The coin counter: the balance beside a coin icon, widened for longer numbers, following every
// change of the balance while it lives.
#include <cstdint>

#include "platform/core/component.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

class CoinUI : public engine::Component {
 public:
  engine::Ref<engine::Animation> Icon;
  engine::Ref<engine::Animation> Num;
  engine::Ref<engine::Text> CoinNum;

  void Start() override;
  void OnDestroy() override;

  void SetNum(int num);
  void PlayIconAnim();
  void PlayNumAnim();
  void StopIconAnim();
  void StopNumAnim();

 private:
  uint64_t m_coinsListener = 0;
};
