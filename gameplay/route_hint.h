#pragma once
// What a route shows while it is drawn: under its line, a lane as wide as the vehicle, so the
// player sees the room the vehicle needs; where that lane runs into a wall or a block, the lane
// turns to the warning colour and the line darkens on that stretch, before anything drives.
//
// Only what stands solid when the route is begun counts: a lowered pole does not; a bulldozer's
// lane passes crates, which it pushes, and so does a car's where a bulldozer's drawn route runs
// into the crate first.
#include <algorithm>
#include <vector>

#include "gameplay/footprint.h"
#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace engine {
class LineRenderer;
}

namespace Vandrel::Game {

class Level;
class Vehicle;

class RouteHint : public engine::Component {
 public:
  // Clears the route and takes the vehicle's width and what is in its way on the lot as it
  // stands now.
  void Begin(const Vehicle& vehicle, const Level& level);
  // Shows the route's points. Points already shown keep their state; only new ones are looked at.
  void Show(const std::vector<engine::Vector3>& points);
  // Whether the lane at route point `index` runs into something.
  bool IsBlocked(size_t index) const { return index < m_blocked.size() && m_blocked[index]; }
  // How many of the route's points are blocked.
  int BlockedCount() const { return static_cast<int>(std::count(m_blocked.begin(), m_blocked.end(), true)); }

  engine::Ref<engine::LineRenderer> _line;
  engine::Ref<engine::LineRenderer> _lane;
  engine::Color _laneColor{1, 1, 1, 0.25f};
  engine::Color _blockedLaneColor{1, 0.2f, 0.1f, 0.6f};
  // Multiplies the line's own colour where it is blocked.
  engine::Color _blockedLineShade{0.3f, 0.3f, 0.3f, 1};

 private:
  bool Touches(engine::Vector2 a, engine::Vector2 b) const;
  void Paint();

  std::vector<Footprint> m_obstacles;
  std::vector<bool> m_blocked;
  std::vector<engine::Vector3> m_points;
  float m_halfWidth = 0;
};

}  // namespace Vandrel::Game
