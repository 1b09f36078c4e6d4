/*
 * Plays an item's animations and keeps the player's coin count in step with its collected flag.
 */
#include "gameplay/item.h"

#include "framework/game.h"
#include "framework/user.h"
#include "platform/animation/animator.h"

using namespace engine;

ENGINE_DEFINE_ENUM(Vandrel::Game::Item::Type, "Item.Type",
                   {{"Coin", Vandrel::Game::Item::Type::Coin}, {"Key", Vandrel::Game::Item::Type::Key}});

namespace Vandrel::Game {

ENGINE_COMPONENT(Item, "Vandrel.Game.Item") {
  t.Field("_type", &Item::_type);
  t.Field("_animator", &Item::_animator);
}

// The animation plays on every call, but the flag lets a coin be credited only once until
// SetCoinIdle takes it back.
void Item::GetCoin() {
  if (_animator) _animator->Play("Get");
  if (m_isEated) return;
  IntAttrValue& coins = GGame::Game::User().Coins;
  coins.SetValue(coins.Value() + 1);
  m_isEated = true;
}

// Only a collected coin is debited, so restoring repeatedly costs nothing.
void Item::SetCoinIdle() {
  if (_animator) _animator->Play("Idle");
  if (!m_isEated) return;
  IntAttrValue& coins = GGame::Game::User().Coins;
  coins.SetValue(coins.Value() - 1);
  m_isEated = false;
}

}  // namespace Vandrel::Game
