#include "gameplay/route_hint.h"

#include <algorithm>

#include "gameplay/car.h"
#include "gameplay/level.h"
#include "gameplay/pole.h"
#include "gameplay/vehicle.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"

using namespace engine;

namespace Vandrel::Game {

ENGINE_COMPONENT(RouteHint, "Vandrel.Game.RouteHint") {
  t.Field("_line", &RouteHint::_line);
  t.Field("_lane", &RouteHint::_lane);
  t.Field("_laneColor", &RouteHint::_laneColor);
  t.Field("_blockedLaneColor", &RouteHint::_blockedLaneColor);
  t.Field("_blockedLineShade", &RouteHint::_blockedLineShade);
}

namespace {

Vector2 OnGround(const Vector3& p) { return {p.x, p.z}; }

float HalfWidthOf(const Vehicle& vehicle) {
  const auto* body = dynamic_cast<const BoxCollider*>(vehicle.Collider.Get());
  return body ? FootprintOf(*body).halfWidth : 0;
}

// A crate that a bulldozer's drawn route runs into is shoved on before a car gets there: the lots
// built round that would otherwise show their solution as blocked.
bool InABulldozersWay(const Level& level, const Footprint& crate) {
  for (const Ref<Vehicle>& v : level.Vehicles) {
    if (!v || v->car) continue;
    const float half = HalfWidthOf(*v);
    const std::vector<Vector3>& route = v->RoutePoints;
    for (size_t i = 1; i < route.size(); ++i)
      if (Distance(crate, OnGround(route[i - 1]), OnGround(route[i])) < half) return true;
  }
  return false;
}

}  // namespace

void RouteHint::Begin(const Vehicle& vehicle, const Level& level) {
  m_points.clear();
  m_blocked.clear();
  m_obstacles.clear();
  m_halfWidth = HalfWidthOf(vehicle);
  if (_lane) _lane->startWidth = _lane->endWidth = 2 * m_halfWidth;

  const int wall = Physics::NameToLayer("Wall"), block = Physics::NameToLayer("Block");
  for (const BoxCollider* box : level.gameObject().GetComponentsInChildren<BoxCollider>()) {
    const GameObject& o = box->gameObject();
    if (!box->enabled() || box->isTrigger() || (o.layer() != wall && o.layer() != block)) continue;
    const Footprint footprint = FootprintOf(*box);
    // A bulldozer pushes crates; a car meets them unless a bulldozer clears them first.
    const bool crate = o.layer() == block && !o.GetComponent<Pole>();
    if (crate && (!vehicle.car || InABulldozersWay(level, footprint))) continue;
    m_obstacles.push_back(footprint);
  }
  Paint();
}

bool RouteHint::Touches(Vector2 a, Vector2 b) const {
  return std::any_of(m_obstacles.begin(), m_obstacles.end(),
                     [&](const Footprint& f) { return Distance(f, a, b) < m_halfWidth; });
}

void RouteHint::Show(const std::vector<Vector3>& points) {
  if (points.size() < m_points.size()) {
    m_points.resize(points.size());
    m_blocked.resize(points.size());
  }
  for (size_t i = m_points.size(); i < points.size(); ++i) {
    const Vector2 p = OnGround(points[i]);
    m_points.push_back(points[i]);
    m_blocked.push_back(Touches(p, p));
    // A quick drag leaves far-apart points: a thin wall between two clear ones still blocks
    // the stretch that crosses it.
    if (i > 0 && !m_blocked[i] && !m_blocked[i - 1] && Touches(OnGround(points[i - 1]), p))
      m_blocked[i - 1] = m_blocked[i] = true;
  }
  Paint();
}

void RouteHint::Paint() {
  const size_t n = m_points.size();
  if (_line) {
    _line->colors.resize(n);
    for (size_t i = 0; i < n; ++i) _line->colors[i] = m_blocked[i] ? _blockedLineShade : Color::White();
  }
  if (_lane) {
    _lane->SetPositions(m_points);
    _lane->colors.resize(n);
    for (size_t i = 0; i < n; ++i) _lane->colors[i] = m_blocked[i] ? _blockedLaneColor : _laneColor;
  }
}

}  // namespace Vandrel::Game
