#pragma once
// An undo record: either a run (everything slides back) or one vehicle's route.
#include "platform/core/object.h"

namespace Vandrel::Game {
class Vehicle;
}

struct GameUndo {
  GameUndo() = default;
  explicit GameUndo(engine::Ref<Vandrel::Game::Vehicle> vehicle) : IsMoveBack(false), Vehicle(std::move(vehicle)) {}

  bool IsMoveBack = true;
  engine::Ref<Vandrel::Game::Vehicle> Vehicle;
};
