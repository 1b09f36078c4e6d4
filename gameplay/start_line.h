#pragma once
// The start marker of a vehicle: the touch target where its route begins.
#include "platform/core/component.h"

namespace engine {
class Collider;
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace Vandrel::Game {

class Car;
class Vehicle;

class StartLine : public engine::Component {
 public:
  // Shows the marker small (a route is drawn) or big (draw again).
  void ShowStartPoint(bool big, bool force);
  void HideStartPoint(bool force);

  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::Animator> _startPointAnimator;
  engine::Ref<engine::SpriteRenderer> _startPointSprite;
  engine::Ref<Vandrel::Game::Car> Car;
  engine::Ref<Vandrel::Game::Vehicle> Vehicle;
};

}  // namespace Vandrel::Game
