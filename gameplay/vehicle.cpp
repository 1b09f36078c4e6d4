/*
 * Drives a vehicle along a hand-drawn route and handles what it touches on the way. Start records
 * the resting pose and lays the first route point, DrawRoute appends more, and OnEndDrawRoute or
 * StartMove sets Moving. Update then runs the slide back or the drive, the slide having priority,
 * and both place the vehicle through SetPos, which also tests for the goal. Contacts with walls,
 * poles, vehicles and, for a car, blocks end in Crash, which clears both motion flags. Nothing
 * moves until SetController has supplied the speeds.
 */
#include "gameplay/vehicle.h"

#include <cmath>

#include "device/audio_manager.h"
#include "gameplay/block.h"
#include "gameplay/car.h"
#include "gameplay/coin_get_effect_manager.h"
#include "gameplay/game_play.h"
#include "gameplay/goal.h"
#include "gameplay/item.h"
#include "gameplay/level.h"
#include "gameplay/manager.h"
#include "gameplay/pole.h"
#include "gameplay/route_hint.h"
#include "gameplay/screen_flow.h"
#include "gameplay/start_line.h"
#include "platform/camera/camera.h"
#include "platform/core/clone.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "presentation/auto_desactive.h"
#include "presentation/engine_extension.h"
#include "presentation/transform_extension.h"

using namespace engine;

namespace Vandrel::Game {

ENGINE_COMPONENT(Vehicle, "Vandrel.Game.Vehicle") {
  t.Field("car", &Vehicle::car);
  t.Field("_rigidbody", &Vehicle::_rigidbody);
  t.Field("Collider", &Vehicle::Collider);
}

namespace {

constexpr float kRouteLift = 0.1f;       // route points sit this far above the route line
// Closer to its start than this, a vehicle sliding back jumps the rest of the way. IsAwayFromStart
// uses the same distance, so a vehicle nudged by 0.4 still counts as in place.
constexpr float kSnapBackDistance = 0.5f;
// Travel left over below this counts as spent, so rounding in the subtraction does not cause one
// more pass of the drive loop.
constexpr float kBudgetEpsilon = 0.0001f;

// The camera shake of a crash.
constexpr float kShakeDuration = 0.25f;
constexpr float kShakeStrength = 0.6f;
constexpr int kShakeVibrato = 5;
constexpr float kShakeRandomness = 90;

// Clones the crash effect at the top level of the scene at `pos`.
void PlayCrashEffect(GamePlay& g, const Vector3& pos) {
  // The effect is optional: with no manager or no template the rest of the crash still plays.
  GameObject* templ = g.Manager ? g.Manager->_crashParticles.Get() : nullptr;
  if (!templ) return;
  GameObject* effect = Instantiate(*templ, pos, Quaternion::Identity());
  effect->SetActive(true);
  if (auto* auto_ = effect->GetComponent<AutoDesactive>()) auto_->Init();
}

}  // namespace

void Vehicle::SetController(GamePlay& controller) { m_controller = &controller; }

// ---- Route ------------------------------------------------------------------------------------

float Vehicle::RouteHeight() const { return RouteLinePath ? RouteLinePath->transform().position().y + kRouteLift : kRouteLift; }

// Stored points lie at the height of the route line. Swapping in the vehicle's own y keeps
// steering and distances flat, so the line's height does not lift the vehicle. There is no range
// check: i must be a valid index of RoutePoints.
Vector3 Vehicle::GetRoutePoint(int i) const {
  const Vector3& p = RoutePoints[static_cast<size_t>(i)];
  return {p.x, transform().position().y, p.z};
}

// The pose has to be recorded before Reset, which falls back on m_startPos. UpdateMoveBack later
// restores the three directions saved here.
void Vehicle::Start() {
  m_itemLayer = Physics::NameToLayer("Item");
  m_wallLayer = Physics::NameToLayer("Wall");
  m_blockLayer = Physics::NameToLayer("Block");
  m_forward = transform().forward();
  m_up = transform().up();
  m_startPos = transform().position();
  m_restPos = m_startPos;
  m_right = transform().right();
  Reset();
}

// The route starts under the marker sprite if the car has one, otherwise at the recorded start
// position. The motion flags and TargetPointIndex are left as they are.
void Vehicle::Reset() {
  if (RouteLinePath) RouteLinePath->SetPositionCount(0);
  RoutePoints.clear();
  Vector3 start = m_startPos;
  if (car && car->StartLine && car->StartLine->_startPointSprite)
    start = car->StartLine->_startPointSprite->transform().position();
  const Vector3 p0{start.x, RouteHeight(), start.z};
  GamePlay* game = m_controller.Get();
  if (game && game->Manager)
    if (ParticleSystem* gravel = game->Manager->_gravelEffect.Get()) {
      gravel->Stop();
      gravel->transform().SetPosition(p0);
      gravel->Play();
    }
  RoutePoints.push_back(p0);
  ShowRouteHint();
  if (car) car->Reset1();
}

// Samples too close to the last point are dropped: with RouteSegDist at 0.5, a drag to 0.3 away
// adds nothing and one to 0.6 away adds a point. An empty route accepts no points, so Reset must
// have laid the first one.
void Vehicle::DrawRoute(const Vector3& pos) {
  GamePlay* game = m_controller.Get();
  const Vector3 p{pos.x, RouteHeight(), pos.z};
  if (!game || RoutePoints.empty() || Vector3::Distance(RoutePoints.back(), p) <= game->RouteSegDist) return;
  if (game->Manager)
    if (ParticleSystem* gravel = game->Manager->_gravelEffect.Get()) gravel->transform().SetPosition(p);
  RoutePoints.push_back(p);
  if (RouteLinePath) {
    RouteLinePath->SetPositionCount(static_cast<int>(RoutePoints.size()));
    RouteLinePath->SetPositions(RoutePoints);
  }
  if (RouteLineHint) RouteLineHint->Show(RoutePoints);
}

void Vehicle::ShowRouteHint() {
  const GamePlay* game = m_controller.Get();
  if (!RouteLineHint || !game || !game->Level) return;
  // Begin hands over the vehicle and the lot again before the points are shown; DrawRoute repeats
  // just the Show step.
  RouteLineHint->Begin(*this, *game->Level);
  RouteLineHint->Show(RoutePoints);
}

void Vehicle::OnEndDrawRoute() {
  // A touch without a real drag leaves just the start point, and then the vehicle stays put.
  if (RoutePoints.size() < 2) return;
  if (car && car->StartLine) car->StartLine->ShowStartPoint(false, false);
  Moving = true;
  TargetPointIndex = 0;
}

// Unlike OnEndDrawRoute, this neither checks the route length nor touches the marker. Index 0
// makes the start point the first target.
void Vehicle::StartMove() {
  Moving = true;
  TargetPointIndex = 0;
}

bool Vehicle::IsAwayFromStart() const {
  // One sliding back is on its way to rest already.
  return !MovingBack && Vector3::Distance(transform().position(), m_restPos) >= kSnapBackDistance;
}

void Vehicle::MoveBack() {
  // From now on rest means the start of the route, at the original height. IsAwayFromStart
  // measures against this position.
  if (!RoutePoints.empty()) m_restPos = {RoutePoints[0].x, m_startPos.y, RoutePoints[0].z};
  Moving = false;
  MovingBack = true;
}

void Vehicle::SetPos(const Vector3& p) {
  const Vector3 placed{p.x, transform().position().y, p.z};
  transform().SetPosition(placed);
  // The body is moved along only during a run. In a slide back Moving is false and just the
  // transform is written.
  if (Moving && _rigidbody) _rigidbody->SetPosition(placed);
  Car* c = car.Get();
  const GamePlay* game = m_controller.Get();
  // This runs on each placement, the slide back included, and measures in three dimensions, so a
  // height difference to the goal counts too.
  if (game && c && c->goal && Vector3::Distance(placed, c->goal->transform().position()) <= game->GoalInDist)
    c->OnEnterGoal();
}

// ---- Motion -----------------------------------------------------------------------------------

void Vehicle::Update() {
  if (!m_controller) return;
  if (MovingBack) {
    UpdateMoveBack();
  } else if (Moving && !RoutePoints.empty() && TargetPointIndex < static_cast<int>(RoutePoints.size())) {
    UpdateDrive();
  }
}

void Vehicle::UpdateMoveBack() {
  // For the slide the body becomes kinematic and the collider is switched off, so that the vehicle
  // passes through whatever stands in its way. The test makes this happen once, on the first
  // frame.
  if (_rigidbody && !_rigidbody->isKinematic()) {
    if (Collider) Collider->SetEnabled(false);
    _rigidbody->SetKinematic(true);
  }
  transform().SetForward(m_forward);
  transform().SetUp(m_up);
  // The height must be restored before GetRoutePoint(0) is read, because that takes its y from the
  // transform.
  TransformExtension::SetWorldY(transform(), m_startPos.y);
  const Vector3 target = GetRoutePoint(0);
  const float step = Time::deltaTime() * m_controller->CarMoveBackSpeed;
  SetPos(Vector3::MoveTowards(transform().position(), target, step));
  // With 0.6 left and a step of 0.2, the vehicle lands 0.4 away, which is under 0.5, so it is put
  // on the start exactly and the body and collider are given back to physics.
  if (Vector3::Distance(transform().position(), target) < kSnapBackDistance) {
    SetPos(target);
    MovingBack = false;
    transform().SetForward(m_forward);
    transform().SetUp(m_up);
    transform().SetRight(m_right);
    if (_rigidbody) _rigidbody->SetKinematic(false);
    if (Collider) Collider->SetEnabled(true);
  }
}

void Vehicle::UpdateDrive() {
  // A slide back that was cut short leaves the body kinematic and the collider off; a run needs
  // both restored to get contacts.
  if (_rigidbody && _rigidbody->isKinematic()) {
    if (Collider) Collider->SetEnabled(true);
    _rigidbody->SetKinematic(false);
  }
  const int n = static_cast<int>(RoutePoints.size());
  const float dt = Time::deltaTime();
  Vector3 target = GetRoutePoint(TargetPointIndex);
  Vector3 cur = transform().position();
  GamePlay& game = *m_controller;
  float budget = dt * game.CarMoveSpeed;
  // Ends the frame early when no time has passed, before the zero step reaches SmoothDamp.
  if (budget <= 0) return;
  Vector3 next;
  // Spends the frame's travel leg by leg, so speed does not depend on how densely the route was
  // sampled. With a budget of 0.5 and points 0.2 apart, it covers two whole legs and 0.1 of the
  // third. SetPos gets just the final position, so the goal is not tested at points passed within
  // the frame.
  for (;;) {
    const Vector3 dir = target - cur;
    next = Vector3::MoveTowards(cur, target, budget);
    // The heading is smoothed once per leg, and currentVelocity carries the turn over between legs
    // and frames.
    transform().SetForward(
        Vector3::SmoothDamp(transform().forward(), dir, currentVelocity, dt, game.CarMaxRotateSpeed, dt));
    budget -= Vector3::Distance(cur, next);
    if (budget <= 0 || std::fabs(budget) < kBudgetEpsilon) {
      SetPos(next);
      return;
    }
    if (TargetPointIndex >= n - 1) break;
    ++TargetPointIndex;
    cur = next;
    target = GetRoutePoint(TargetPointIndex);
  }
  // Reached when the last point is met with travel to spare. SetPos goes first because it can call
  // OnEnterGoal, and the marker test below reads IsInGoal.
  SetPos(next);
  // The index now equals the number of points, so IsMoveEnd is true and Update stops driving.
  // Moving stays true, so a contact after arrival is still handled as a crash.
  ++TargetPointIndex;
  if (car && !car->IsInGoal && car->StartLine) car->StartLine->ShowStartPoint(true, false);
  game.UpdateRedoBtn();
}

// ---- Contacts ---------------------------------------------------------------------------------

void Vehicle::OnTriggerEnter(engine::Collider& other) {
  // A vehicle sliding back collects no coins.
  if (MovingBack) return;
  GameObject& go = other.gameObject();
  Item* item = go.layer() == m_itemLayer ? go.GetComponent<Item>() : nullptr;
  if (!item || item->_type != Item::Type::Coin) return;
  Manager* manager = m_controller ? m_controller->Manager.Get() : nullptr;
  if (manager && manager->_coinGetEffectManager && manager->_coinGetEffectManager->_effectTemplate) {
    GameObject* effect = Instantiate(*manager->_coinGetEffectManager->_effectTemplate,
                                     item->transform().position(), Quaternion::Identity());
    if (auto* auto_ = effect->GetComponent<AutoDesactive>()) auto_->Init();
  }
  // The effect above is optional, but the coin is taken either way. The effect is placed first,
  // from the item's position before GetCoin runs.
  item->GetCoin();
  if (AudioManager::Instance) AudioManager::Instance->PlaySound("coin_get", 1.0f);
}

void Vehicle::OnCollisionEnter(const Collision& collision) {
  GamePlay* game = m_controller.Get();
  // A standing vehicle leaves the contact to the one that ran into it.
  if (!Moving || !game) return;
  GameObject* other = collision.gameObject.Get();
  if (!other) return;
  if (other->layer() == m_wallLayer) {
    OnHitWall(*game, collision);
  } else if (other->layer() != m_blockLayer) {
    // Outside the wall and block layers just another vehicle matters. Poles are looked for on the
    // block layer, so a pole on another layer has no effect.
    if (Vehicle* v = other->GetComponent<Vehicle>()) OnHitCar(*game, collision, *v);
  } else if (Block* block = other->GetComponent<Block>()) {
    if (car) {
      OnHitBlock(*game, collision);
    } else if (block->_rigidbody) {
      PushBlock(*game, *block->_rigidbody);  // a bulldozer pushes and drives on
    } else {
      Debug::LogError("block \"" + other->name() + "\" has no rigid body to push");
    }
  } else if (other->GetComponent<Pole>()) {
    OnHitPole(*game, collision);
  }
}

void Vehicle::PushBlock(const GamePlay& game, Rigidbody& block) {
  Vector3 f = transform().forward();
  f.y = 0;
  // A heading that is almost vertical has no usable flat direction; the zero vector then leaves
  // just the downward force.
  f = f.Magnitude() > 0.00001f ? f.Normalized() : Vector3{};
  block.AddForce(f * game.BulldozerForce, ForceMode::Force);
  block.AddForce(Vector3{0, -1, 0} * game.BulldozerDownForce, ForceMode::Force);
}

void Vehicle::OnHitWall(GamePlay& game, const Collision& collision) {
  Crash(game, collision, nullptr, game.WallCrashCar, nullptr, nullptr);
}

void Vehicle::OnHitBlock(GamePlay& game, const Collision& collision) {
  Rigidbody* block = collision.gameObject->GetComponent<Rigidbody>();
  // The car still crashes without a body to throw; Crash skips the second push when it is null.
  if (!block) Debug::LogError("block \"" + collision.gameObject->name() + "\" has no rigid body to throw");
  Crash(game, collision, nullptr, game.BlockCrashCar, block, &game.BlockCrashBlock);
}

void Vehicle::OnHitPole(GamePlay& game, const Collision& collision) {
  Crash(game, collision, nullptr, game.PoleCrash, nullptr, nullptr);
}

void Vehicle::OnHitCar(GamePlay& game, const Collision& collision, Vehicle& other) {
  // Stopping the other vehicle first means that, if both were driving, its own callback for this
  // contact returns at the Moving test and the crash plays once.
  other.Moving = false;
  other.MovingBack = false;
  Crash(game, collision, &other, game.CarCrash, other._rigidbody.Get(), &game.CarCrash);
}

void Vehicle::Crash(GamePlay& g, const Collision& collision, Vehicle* otherVehicle, const ExplosionForce& own,
                    Rigidbody* otherBody, const ExplosionForce* otherForce) {
  // TargetPointIndex is kept, so after a crash on the way IsMoveEnd stays false.
  Moving = false;
  MovingBack = false;

  const GameObject& other = *collision.gameObject;
  // Without contact points the middle between the two objects is used: (0, 0, 0) and (2, 0, 4)
  // give (1, 0, 2).
  const Vector3 crashPoint = collision.contactCount() > 0
                                 ? collision.GetContact(0).point
                                 : (other.transform().position() + transform().position()) * 0.5f;
  PlayCrashEffect(g, crashPoint);
  if (_rigidbody) EngineExtension::AddExplosionForce(*_rigidbody, crashPoint, own);
  if (otherBody && otherForce) EngineExtension::AddExplosionForce(*otherBody, crashPoint, *otherForce);

  if (car && car->StartLine) car->StartLine->ShowStartPoint(true, false);
  if (otherVehicle && otherVehicle->car && otherVehicle->car->StartLine)
    otherVehicle->car->StartLine->ShowStartPoint(true, false);
  if (ScreenFlow* screens = ScreenFlow::Current()) screens->PlayRedoBtnAnim();
  if (g.GameCamera)
    Tweens::ShakePosition(g.GameCamera->transform(), kShakeDuration, kShakeStrength, kShakeVibrato, kShakeRandomness, true);
  if (AudioManager::Instance) AudioManager::Instance->PlaySound("car_contact", 1.0f);
}

}  // namespace Vandrel::Game
