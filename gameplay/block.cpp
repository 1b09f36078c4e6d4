/*
 * Records a block's local pose in Awake and returns to it in Restore, so Awake has to run first.
 */
#include "gameplay/block.h"

#include "platform/core/type_registry.h"
#include "platform/physics/rigidbody.h"

using namespace engine;

namespace Vandrel::Game {

ENGINE_COMPONENT(Block, "Vandrel.Game.Block") { t.Field("_rigidbody", &Block::_rigidbody); }

void Block::Awake() {
  m_localPos = transform().localPosition();
  m_localRot = transform().localRotation();
}

void Block::Restore() {
  Rigidbody* body = _rigidbody.Get();
  if (body) {
    // The body is kinematic while the pose is set, then dynamic again with its velocities zeroed,
    // so it starts from rest. Without a body only the pose is restored.
    body->SetKinematic(true);
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
  transform().SetLocalPositionAndRotation(m_localPos, m_localRot);
  if (body) {
    body->SetKinematic(false);
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
}

}  // namespace Vandrel::Game
