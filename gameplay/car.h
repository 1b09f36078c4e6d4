#pragma once
// A car of the lot: its colour, its body, its start marker and whether it is parked.
#include "gameplay/game_color.h"
#include "platform/core/component.h"

class CarSkinInfo;
class GamePlay;
namespace Vandrel {
class CarSkin;
}

namespace Vandrel::Game {

class StartLine;
class Goal;
class Vehicle;

class Car : public engine::Component {
 public:
  // Puts on the body of a skin, unless it already wears that skin.
  void SetSkin(const CarSkinInfo& info);
  // Parks the car in its goal; the last car to park passes the level.
  void OnEnterGoal();
  void OnExitGoal();
  void Reset1();
  void Start() override { Reset1(); }
  // The controller told when the last car parks, handed over when the level is built.
  void SetController(GamePlay& controller);

  engine::Ref<Vandrel::Game::StartLine> StartLine;
  engine::Ref<Goal> goal;
  engine::Ref<Vehicle> _vehicle;
  GameColor _bodyColor = GameColor::Red;
  engine::Ref<CarSkin> _defaultCarSkin;
  bool IsInGoal = false;

 private:
  engine::Ref<GamePlay> m_controller;
};

}  // namespace Vandrel::Game
