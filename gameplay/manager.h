#pragma once
// Content-authored gameplay settings: templates, layer masks, colours and effects.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_instance.h"
#include "platform/math/color.h"

class LevelBundle;
namespace engine {
class Animator;
class ParticleSystem;
class LineRenderer;
}  // namespace engine

namespace Vandrel::Game {

class StartLine;
class CoinGetEffectManager;

class Manager : public engine::Component {
 public:
  static inline engine::EngineInstance<Manager> Instance;

  void Awake() override;

  engine::Ref<LevelBundle> _levelBundle;
  engine::Ref<StartLine> _startLineTemplate;
  int _touchBeginLayerMask = 0;
  int _drawableLayerMask = 0;
  engine::Ref<engine::Animator> _levelCompleteRoot;
  engine::Ref<engine::ParticleSystem> _gravelEffect;
  engine::Ref<engine::GameObject> _crashParticles;
  engine::Ref<CoinGetEffectManager> _coinGetEffectManager;
  int _backgroundSwitchInterval = 1;
  engine::Ref<engine::LineRenderer> RouteLinePathTemplate;
  std::vector<engine::Color> Colors;
  engine::Color BulldozerColor;
  // The pads of a level's pole groups, by rank of group number (the lowest group takes the first).
  std::vector<engine::Color> PoleGroupColors;
};

}  // namespace Vandrel::Game
