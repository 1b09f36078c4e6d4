#pragma once
// Small motion components for decoration and physics, available to templates.
#include "platform/core/component.h"

namespace engine {
class Rigidbody;
}

// Moves its object back and forth between two points on the ground at a fixed speed.
class ItemMove : public engine::Component {
 public:
  void Start() override;
  void Update() override;

  bool Move = true;
  engine::Ref<engine::Transform> StartPoint;
  engine::Ref<engine::Transform> EndPoint;
  bool Forward = true;
  float Speed = 1;
};

// Turns its object about its own vertical axis.
class ItemRotate : public engine::Component {
 public:
  void Start() override;
  void Update() override;

  bool Rotate = true;
  float Speed = 10;

 private:
  float m_value = 0;
};

// Replaces the engine's gravity on a body by an acceleration of its own.
class CustomGravity : public engine::Component {
 public:
  void Start() override;
  void FixedUpdate() override;

  engine::Ref<engine::Rigidbody> Rigidbody;
  float gravityScale = 1;
  float globalGravity = -9.81f;
};
