#pragma once
// Holds the effect played where a coin is collected.
#include "platform/core/component.h"

namespace Vandrel::Game {

class CoinGetEffectManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _effectTemplate;
};

}  // namespace Vandrel::Game
