/*
 * Shows, resizes and hides a vehicle's start marker through the marker animator's transform and
 * game object; without an animator both calls do nothing.
 */
#include "gameplay/start_line.h"

#include "gameplay/car.h"
#include "gameplay/vehicle.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

using namespace engine;

namespace Vandrel::Game {

ENGINE_COMPONENT(StartLine, "Vandrel.Game.StartLine") {
  t.Field("_collider", &StartLine::_collider);
  t.Field("_startPointAnimator", &StartLine::_startPointAnimator);
  t.Field("_startPointSprite", &StartLine::_startPointSprite);
}

namespace {
constexpr float kBigMarker = 4;
constexpr float kSmallMarker = 2;
}  // namespace

void StartLine::ShowStartPoint(bool big, bool /*force*/) {
  if (!_startPointAnimator) return;
  Transform& marker = _startPointAnimator->transform();
  const float s = big ? kBigMarker : kSmallMarker;
  // The scale is set before the marker is activated, so it appears at its new size. z keeps its
  // own value.
  marker.SetLocalScale({s, s, marker.localScale().z});
  if (!marker.gameObject().activeSelf()) marker.gameObject().SetActive(true);
}

void StartLine::HideStartPoint(bool /*force*/) {
  // Testing activeSelf first makes a repeated hide do nothing.
  if (_startPointAnimator && _startPointAnimator->gameObject().activeSelf())
    _startPointAnimator->gameObject().SetActive(false);
}

}  // namespace Vandrel::Game
