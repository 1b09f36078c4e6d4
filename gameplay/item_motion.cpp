/*
 * Three independent motions: sliding between two points, turning about the local vertical axis,
 * and a private gravity. The first two advance by frame time and can be paused by a flag; the last
 * acts on the physics step.
 */
#include "gameplay/item_motion.h"

#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/physics/rigidbody.h"

using namespace engine;

ENGINE_COMPONENT(ItemMove, "ItemMove") {
  t.Field("Move", &ItemMove::Move);
  t.Field("StartPoint", &ItemMove::StartPoint);
  t.Field("EndPoint", &ItemMove::EndPoint);
  t.Field("Forward", &ItemMove::Forward);
  t.Field("Speed", &ItemMove::Speed);
}

ENGINE_COMPONENT(ItemRotate, "ItemRotate") {
  t.Field("Rotate", &ItemRotate::Rotate);
  t.Field("Speed", &ItemRotate::Speed);
}

ENGINE_COMPONENT(CustomGravity, "CustomGravity") {
  t.Field("Rigidbody", &CustomGravity::Rigidbody);
  t.Field("gravityScale", &CustomGravity::gravityScale);
  t.Field("globalGravity", &CustomGravity::globalGravity);
}

// Levels both end points to the object's height, then puts the object on the line between them.
// Its place comes from x alone: from x 0 to 10, an object at x 4 gets t = 0.4. Equal x values
// would divide by zero, so t is then 0.
void ItemMove::Start() {
  if (!StartPoint || !EndPoint) return;
  const float y = transform().position().y;
  Vector3 start = StartPoint->position(), end = EndPoint->position();
  start.y = end.y = y;
  StartPoint->SetPosition(start);
  EndPoint->SetPosition(end);
  const float x = transform().position().x;
  const float t = start.x == end.x ? 0.0f : Clamp01((x - start.x) / (end.x - start.x));
  transform().SetPosition({start.x + (end.x - start.x) * t, y, start.z + (end.z - start.z) * t});
}

void ItemMove::Update() {
  if (!Move || !StartPoint || !EndPoint) return;
  const bool toEnd = Forward;
  const Vector3 target = (toEnd ? EndPoint : StartPoint)->position();
  const float step = Speed * Time::deltaTime();
  const float d = Vector3::Distance(transform().position(), target);
  transform().SetPosition(Vector3::MoveTowards(transform().position(), target, step));
  // The distance was measured before the move, so a step that reaches the target turns the object
  // round for the next frame.
  if (d <= step) Forward = !toEnd;
}

void ItemRotate::Start() { m_value = transform().localEulerAngles().y; }

void ItemRotate::Update() {
  if (!Rotate) return;
  m_value += Time::deltaTime() * Speed;
  if (m_value > 360) m_value -= 360;
  const Vector3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({e.x, m_value, e.z});
}

void CustomGravity::Start() {
  if (Rigidbody) Rigidbody->SetUseGravity(false);
}

void CustomGravity::FixedUpdate() {
  // With the defaults this is -9.81 along up; a gravityScale of 2 doubles it.
  if (Rigidbody) Rigidbody->AddForce(Vector3::Up() * (globalGravity * gravityScale), ForceMode::Acceleration);
}
