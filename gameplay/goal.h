#pragma once
// A parking bay for cars of one colour.
#include <vector>

#include "gameplay/game_color.h"
#include "platform/core/component.h"

namespace engine {
class SpriteRenderer;
class Renderer;
}  // namespace engine

namespace Vandrel::Game {

class Goal : public engine::Component {
 public:
  void ShowFill();
  void HideFill();
  // The painted mark of parking look `id` and its upright sign, in this goal's colour.
  void SetSkin(int id);

  engine::Ref<engine::SpriteRenderer> _mark;
  engine::Ref<engine::SpriteRenderer> _sign;
  GameColor _color = GameColor::Red;
  std::vector<engine::Ref<engine::GameObject>> _arrivedEffectTemplates;
  engine::Ref<engine::Renderer> _fill;
  engine::Ref<engine::GameObject> Kuang;
};

}  // namespace Vandrel::Game
