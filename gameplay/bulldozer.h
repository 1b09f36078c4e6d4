#pragma once
// Marks a vehicle without a car: it pushes blocks instead of crashing into them.
#include "platform/core/component.h"

namespace engine {
class Animator;
}

namespace Vandrel::Game {

class Vehicle;

class Bulldozer : public engine::Component {
 public:
  engine::Ref<Vehicle> _vehicle;
  engine::Ref<engine::Animator> _animator;
};

}  // namespace Vandrel::Game
