#pragma once
// A coin (credited when collected, taken back when the lot is restored) or a key.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace engine {
class Animator;
}

namespace Vandrel::Game {

class Item : public engine::Component {
 public:
  enum class Type : int { Coin = 0, Key = 1 };

  void GetCoin();
  void SetCoinIdle();
  bool IsEated() const { return m_isEated; }

  Type _type = Type::Coin;
  engine::Ref<engine::Animator> _animator;

 private:
  bool m_isEated = false;
};

}  // namespace Vandrel::Game

ENGINE_DECLARE_ENUM(Vandrel::Game::Item::Type);
