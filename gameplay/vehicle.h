#pragma once
// A vehicle (car or bulldozer): records a route sampled from the player's drag, drives it at a
// fixed speed with smoothed turning, slides back to its start, and reacts to contacts.
#include <vector>

#include "presentation/explosion_force.h"
#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

class GamePlay;

namespace engine {
class Rigidbody;
class Collider;
class LineRenderer;
}  // namespace engine

namespace Vandrel::Game {

class Car;
class RouteHint;

class Vehicle : public engine::Component {
 public:
  // The controller whose tuning the vehicle drives by, handed over when the level is built.
  void SetController(GamePlay& controller);
  // The route becomes the single start point.
  void Reset();
  // Appends the point (at route height) when it is farther than RouteSegDist from the last one.
  void DrawRoute(const engine::Vector3& pos);
  // Starts the run from point 0 when the route has at least two points.
  void OnEndDrawRoute();
  // Works out again what the route line shows, against the lot as it stands now.
  void ShowRouteHint();
  void StartMove();
  void MoveBack();
  bool IsMoveEnd() const { return TargetPointIndex >= static_cast<int>(RoutePoints.size()); }
  // True once the vehicle has driven or been pushed off its place and not yet come back.
  bool IsAwayFromStart() const;
  // Moves the vehicle on the ground and parks its car when it reaches its goal.
  void SetPos(const engine::Vector3& p);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  engine::Ref<Car> car;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::Collider> Collider;
  engine::Color Color;
  bool Moving = false;
  bool MovingBack = false;
  int TargetPointIndex = 0;
  engine::Vector3 currentVelocity;
  std::vector<engine::Vector3> RoutePoints;
  engine::Ref<engine::LineRenderer> RouteLinePath;
  engine::Ref<RouteHint> RouteLineHint;

 private:
  // Route point i at the vehicle's current height.
  engine::Vector3 GetRoutePoint(int i) const;
  void UpdateMoveBack();
  void UpdateDrive();
  float RouteHeight() const;

  void OnHitWall(GamePlay& game, const engine::Collision& collision);
  void OnHitBlock(GamePlay& game, const engine::Collision& collision);
  void OnHitPole(GamePlay& game, const engine::Collision& collision);
  void OnHitCar(GamePlay& game, const engine::Collision& collision, Vehicle& other);
  void PushBlock(const GamePlay& game, engine::Rigidbody& block);
  // Stops the run and plays the crash: effect, this body's push (and the other body's), the
  // markers, the shake and the sound.
  void Crash(GamePlay& game, const engine::Collision& collision, Vehicle* otherVehicle, const ExplosionForce& own,
             engine::Rigidbody* otherBody, const ExplosionForce* otherForce);

  engine::Ref<GamePlay> m_controller;

  engine::Vector3 m_forward;
  engine::Vector3 m_up;
  engine::Vector3 m_right;
  engine::Vector3 m_startPos;
  // Where the vehicle stands at rest: where the level put it until a rewind, then its start point.
  engine::Vector3 m_restPos;
  int m_itemLayer = -1;
  int m_wallLayer = -1;
  int m_blockLayer = -1;
};

}  // namespace Vandrel::Game
