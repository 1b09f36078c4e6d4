/*
 * Registers two component types under their full names and lists the reference fields of each;
 * neither gets any behaviour here, so other code does the work.
 */
#include "gameplay/bulldozer.h"

#include "gameplay/coin_get_effect_manager.h"
#include "gameplay/vehicle.h"
#include "platform/animation/animator.h"
#include "platform/core/type_registry.h"

namespace Vandrel::Game {

ENGINE_COMPONENT(Bulldozer, "Vandrel.Game.Bulldozer") {
  t.Field("_vehicle", &Bulldozer::_vehicle);
  t.Field("_animator", &Bulldozer::_animator);
}

ENGINE_COMPONENT(CoinGetEffectManager, "Vandrel.Game.CoinGetEffectManager") {
  t.Field("_effectTemplate", &CoinGetEffectManager::_effectTemplate);
}

}  // namespace Vandrel::Game
