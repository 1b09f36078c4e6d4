/*
 * Binds the gameplay settings to their content keys and keeps one Manager as the shared Instance.
 * The first to wake claims Instance and stays across scene loads. While it exists, another that
 * wakes destroys its own game object and leaves Instance alone.
 */
#include "gameplay/manager.h"

#include "gameplay/coin_get_effect_manager.h"
#include "gameplay/game_color.h"
#include "gameplay/level_bundle.h"
#include "gameplay/start_line.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"

namespace Vandrel::Game {

ENGINE_COMPONENT(Manager, "Vandrel.Game.Manager") {
  t.Field("_levelBundle", &Manager::_levelBundle);
  t.Field("_startLineTemplate", &Manager::_startLineTemplate);
  t.Field("_touchBeginLayerMask", &Manager::_touchBeginLayerMask);
  t.Field("_drawableLayerMask", &Manager::_drawableLayerMask);
  t.Field("_levelCompleteRoot", &Manager::_levelCompleteRoot);
  t.Field("_gravelEffect", &Manager::_gravelEffect);
  t.Field("_crashParticles", &Manager::_crashParticles);
  t.Field("_coinGetEffectManager", &Manager::_coinGetEffectManager);
  t.Field("_backgroundSwitchInterval", &Manager::_backgroundSwitchInterval);
  t.Field("RouteLinePathTemplate", &Manager::RouteLinePathTemplate);
  t.Field("Colors", &Manager::Colors);
  t.Field("BulldozerColor", &Manager::BulldozerColor);
  t.Field("PoleGroupColors", &Manager::PoleGroupColors);
}

void Manager::Awake() {
  // Comparing with this lets the current holder pass if Awake runs on it again, instead of
  // destroying itself.
  if (Instance && Instance.Get() != this) {
    engine::Destroy(&gameObject());
    // Without this return the duplicate would still replace Instance.
    return;
  }
  engine::KeepAcrossSceneLoads(&gameObject());
  Instance = this;
}

}  // namespace Vandrel::Game
