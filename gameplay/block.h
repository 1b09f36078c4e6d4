#pragma once
// A block that vehicles can push; it returns to where it was authored when the lot is restored.
#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace engine {
class Rigidbody;
}

namespace Vandrel::Game {

class Block : public engine::Component {
 public:
  void Restore();
  void Awake() override;
  void Start() override { Restore(); }

  engine::Ref<engine::Rigidbody> _rigidbody;

 private:
  engine::Vector3 m_localPos;
  engine::Quaternion m_localRot;
};

}  // namespace Vandrel::Game
