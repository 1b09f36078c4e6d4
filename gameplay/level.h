#pragma once
// A level: the root of a cloned level template. It finds the level's entities, gives every
// vehicle a start marker and a route line in its colour, dresses cars and goals in the current
// skin and parking look, restores the lot when routes are replayed, and counts pole groups.
#include <map>
#include <vector>

#include "framework/change_event.h"
#include "platform/core/component.h"
#include "platform/math/color.h"

class GamePlay;

namespace Vandrel::Game {

class StartLine;
class Vehicle;
class Car;
class Item;
class Block;
class Pole;
class Goal;

class Level : public engine::Component {
 public:
  // Builds the entity lists and hands the controller to the vehicles; called once, right after
  // the clone is made.
  void Init(GamePlay& controller);
  // Coins given back, blocks and poles returned to their first state.
  void Restore();
  int GetEatCoins() const;
  void OnPoleEnter(int group);
  void OnPoleExit(int group);

  void Start() override;
  void OnDestroy() override;

  engine::Ref<engine::Transform> _routeLineRoot;
  engine::Ref<engine::Transform> _startLineRoot;
  std::vector<engine::Ref<StartLine>> StartLines;
  std::vector<engine::Ref<Vehicle>> Vehicles;
  std::vector<engine::Ref<Car>> Cars;
  std::vector<engine::Ref<Item>> Coins;
  std::vector<engine::Ref<Block>> Blocks;
  std::vector<engine::Ref<Pole>> Poles;
  std::vector<engine::Ref<Goal>> Goals;
  std::map<int, int> _poleGroupEnterCountMap;

 private:
  void OnCarSkinChanged(int id);
  void OnParkingChanged(int id);
  void InitVehicle(GamePlay& controller, Vehicle& vehicle);
  // Each pole group of the level in a colour of its own, by rank of group number.
  void ColorPoleGroups(const std::vector<engine::Color>& colors);

  ChangeEvent<const int&>::Token m_skinToken = 0;
  ChangeEvent<const int&>::Token m_parkingToken = 0;
};

}  // namespace Vandrel::Game
