/*
 * Looks for faults in how a level is laid out: things that overlap, start markers in bad places,
 * and coins or bays a car cannot get to. The level is read once into flat footprints on the ground
 * plane, and the checks then work on that copy alone, adding their messages to one shared list.
 * Reach is found by spreading over a grid from the start markers. Vehicles and blocks are taken
 * where they stand at the call, so it belongs before anyone drives.
 */
#include "app/headless/level_layout.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>

#include "gameplay/footprint.h"
#include "gameplay/block.h"
#include "gameplay/car.h"
#include "gameplay/goal.h"
#include "gameplay/item.h"
#include "gameplay/level.h"
#include "gameplay/pole.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/core/strings.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

using engine::Vector2;

namespace levelcheck {

using Vandrel::Game::Footprint;
using Vandrel::Game::FootprintOf;

namespace {

// Boxes that only touch are fine; deeper than this they overlap.
constexpr float kTouching = 0.02f;
// The reach grid: a car's centre can stand where half its width (1.1) keeps clear of the walls.
constexpr float kGridStep = 0.1f;
constexpr float kCarHalfWidth = 0.55f;
// A bay counts as reached only when a car's centre can come this close to the bay's middle;
// touching its edge is not enough.
constexpr float kBayReach = 0.15f;

enum class Kind { Ground, Wall, Block, Pole, Vehicle, Goal };

struct Thing {
  Kind kind;
  std::string name;
  Footprint footprint;
};

struct Coin {
  std::string name;
  Vector2 center;
  float radius;
};

struct Layout {
  std::vector<Thing> things;
  std::vector<Coin> coins;
  std::vector<std::pair<std::string, Vector2>> markers;  // vehicle id, start marker
  bool hasBulldozer = false;

  // The pointers lead into `things`, so they hold only while the layout lives and nothing is added
  // to it.
  std::vector<const Thing*> Of(Kind kind) const {
    std::vector<const Thing*> out;
    for (const Thing& t : things)
      if (t.kind == kind) out.push_back(&t);
    return out;
  }
};

// World z becomes the y of the flat point, here and in the grid below.
Vector2 Ground(const engine::Vector3& p) { return {p.x, p.z}; }

const engine::BoxCollider* BoxOf(const engine::Component& c) { return c.gameObject().GetComponent<engine::BoxCollider>(); }

Layout Read(const Vandrel::Game::Level& level) {
  Layout out;
  const int groundLayer = engine::Physics::NameToLayer("Ground"), wallLayer = engine::Physics::NameToLayer("Wall");
  // Ground and walls are recognised by their layer; blocks, poles, bays and vehicles come from the
  // level's own lists further down. Wall boxes that are triggers stop nobody and are left out.
  for (const engine::BoxCollider* box : level.gameObject().GetComponentsInChildren<engine::BoxCollider>()) {
    const int layer = box->gameObject().layer();
    if (layer == groundLayer) out.things.push_back({Kind::Ground, box->gameObject().name(), FootprintOf(*box)});
    if (layer == wallLayer && !box->isTrigger()) out.things.push_back({Kind::Wall, box->gameObject().name(), FootprintOf(*box)});
  }
  auto add = [&](Kind kind, const auto& list) {
    for (const auto& e : list)
      if (const engine::BoxCollider* box = e ? BoxOf(*e) : nullptr)
        out.things.push_back({kind, e->gameObject().name(), FootprintOf(*box)});
  };
  add(Kind::Block, level.Blocks);
  add(Kind::Pole, level.Poles);
  add(Kind::Goal, level.Goals);
  for (const auto& v : level.Vehicles)
    if (const auto* box = v ? dynamic_cast<const engine::BoxCollider*>(v->Collider.Get()) : nullptr) {
      out.things.push_back({Kind::Vehicle, v->gameObject().name(), FootprintOf(*box)});
      // One vehicle without `car`, a bulldozer, is enough for the reach grid to treat every crate
      // as movable.
      out.hasBulldozer = out.hasBulldozer || !v->car;
    }
  // A coin without a sphere collider is left out of the checks.
  for (const auto& coin : level.Coins)
    if (const auto* sphere = coin ? coin->gameObject().GetComponent<engine::SphereCollider>() : nullptr)
      out.coins.push_back({coin->gameObject().name(), Ground(coin->transform().TransformPoint(sphere->center())),
                           sphere->radius()});
  // A start line without a vehicle gives no marker.
  for (const auto& s : level.StartLines)
    if (s && s->Vehicle) out.markers.emplace_back(s->Vehicle->gameObject().name(), Ground(s->transform().position()));
  return out;
}

// Which pairs of kinds may not overlap: solid things among themselves (walls may meet walls),
// and bays with walls and with each other. A crate may stand in a bay, a car on another's bay, and
// a crate or a bay on a pole, whose group the crate or the parked car then holds down.
bool MayNotOverlap(Kind a, Kind b) {
  auto either = [&](Kind x, Kind y) { return (a == x && b == y) || (a == y && b == x); };
  // Must come before the loop, which has both kinds in its lists and would forbid the pair.
  if (either(Kind::Block, Kind::Pole)) return false;
  // Walls stand only in the second list, so two walls fall through to false. Ground is in neither
  // list and may lie under everything.
  for (Kind solid : {Kind::Block, Kind::Pole, Kind::Vehicle})
    for (Kind other : {Kind::Wall, Kind::Block, Kind::Pole, Kind::Vehicle})
      if (either(solid, other)) return true;
  return either(Kind::Goal, Kind::Wall) || either(Kind::Goal, Kind::Goal);
}

void FindOverlaps(const Layout& layout, std::vector<std::string>& faults) {
  // The second index starts past the first, so each pair is looked at once and nothing is compared
  // with itself.
  for (size_t i = 0; i < layout.things.size(); ++i)
    for (size_t k = i + 1; k < layout.things.size(); ++k) {
      const Thing &a = layout.things[i], &b = layout.things[k];
      if (!MayNotOverlap(a.kind, b.kind)) continue;
      const float depth = Overlap(a.footprint, b.footprint);
      // The names are put in alphabetical order, so the message is the same whichever of the two
      // was read first.
      if (depth > kTouching)
        faults.push_back(engine::Concat(std::min(a.name, b.name), " overlaps ", std::max(a.name, b.name), " by ", depth));
    }
  for (const Coin& coin : layout.coins)
    for (const Thing& t : layout.things) {
      // A distance of 0 means the point is inside the footprint. A coin may reach into a wall with
      // its rim; only its centre may not lie there.
      if (t.kind == Kind::Wall && Distance(t.footprint, coin.center) == 0)
        faults.push_back(coin.name + " lies inside " + t.name);
      // Here the radius counts, since a vehicle touching the coin's rim is enough to credit it.
      if (t.kind == Kind::Vehicle && Distance(t.footprint, coin.center) < coin.radius)
        faults.push_back(coin.name + " lies under " + t.name + ": it is credited before anyone drives");
    }
}

void CheckMarkers(const Layout& layout, std::vector<std::string>& faults) {
  for (const auto& [vehicle, point] : layout.markers) {
    const std::vector<const Thing*> ground = layout.Of(Kind::Ground);
    // The ground may be made of several pieces, and lying on one of them is enough. The binding is
    // captured under a name of its own because a plain capture of it is allowed only since C++20.
    const auto on = [&point = point](const Thing* g) { return Distance(g->footprint, point) == 0; };
    if (std::none_of(ground.begin(), ground.end(), on))
      faults.push_back("the start marker of " + vehicle + " is off the ground");
    for (const Thing& t : layout.things)
      if ((t.kind == Kind::Wall || t.kind == Kind::Block) && Distance(t.footprint, point) == 0)
        faults.push_back("the start marker of " + vehicle + " is inside " + t.name);
  }
}

// The places a car's centre can reach from the start markers, on a grid over the ground: on the
// ground, half a car's width clear of the walls, and of the crates unless a bulldozer can push them.
class ReachGrid {
 public:
  explicit ReachGrid(const Layout& layout) {
    // The bounds start inside out. With no ground they stay that way, the grid keeps a size of 0
    // and every coin and bay is reported as out of reach.
    float minX = std::numeric_limits<float>::max(), minZ = minX, maxX = -minX, maxZ = -minX;
    for (const Thing* g : layout.Of(Kind::Ground))
      for (Vector2 c : g->footprint.Corners())
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x), minZ = std::min(minZ, c.y), maxZ = std::max(maxZ, c.y);
    if (minX > maxX) return;
    origin_ = {minX, minZ};
    // The cells are points, not squares, so both ends need one: ground 2.05 wide gives 20 steps
    // and 21 columns.
    width_ = static_cast<int>((maxX - minX) / kGridStep) + 1;
    depth_ = static_cast<int>((maxZ - minZ) / kGridStep) + 1;
    std::vector<const Thing*> blocking = layout.Of(Kind::Wall);
    if (!layout.hasBulldozer)
      for (const Thing* b : layout.Of(Kind::Block)) blocking.push_back(b);
    const std::vector<const Thing*> ground = layout.Of(Kind::Ground);
    free_.assign(static_cast<size_t>(width_ * depth_), false);
    for (int z = 0; z < depth_; ++z)
      for (int x = 0; x < width_; ++x) {
        const Vector2 p = At(x, z);
        const bool onGround = std::any_of(ground.begin(), ground.end(), [&](const Thing* g) { return Distance(g->footprint, p) == 0; });
        const bool clear = std::none_of(blocking.begin(), blocking.end(), [&](const Thing* w) { return Distance(w->footprint, p) < kCarHalfWidth; });
        free_[Index(x, z)] = onGround && clear;
      }
    reached_.assign(free_.size(), false);
    std::deque<std::pair<int, int>> open;
    // A marker with no free place near it adds no start. All the others spread together, so a
    // place counts when any vehicle's marker leads to it.
    for (const auto& [vehicle, marker] : layout.markers)
      if (const auto seed = NearestFree(marker)) {
        reached_[Index(seed->first, seed->second)] = true;
        open.push_back(*seed);
      }
    while (!open.empty()) {
      const auto [x, z] = open.front();
      open.pop_front();
      // Only straight steps are taken, so the fill cannot slip diagonally between two blocked
      // places.
      for (const auto& [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, nz = z + dz;
        // The bounds are tested before the index is formed: an x past the edge would otherwise
        // land in the neighbouring row.
        if (nx < 0 || nz < 0 || nx >= width_ || nz >= depth_ || !free_[Index(nx, nz)] || reached_[Index(nx, nz)]) continue;
        // Marked when queued rather than when taken out, so a place seen from two sides is queued
        // once.
        reached_[Index(nx, nz)] = true;
        open.emplace_back(nx, nz);
      }
    }
  }

  // Whether a reached place lies within `radius` of the point.
  bool ReachesWithin(Vector2 point, float radius) const {
    // The radius is rounded up to whole steps and the distance test decides: 0.15 looks 2 steps
    // each way, then drops the corners that are too far.
    const int r = static_cast<int>(std::ceil(radius / kGridStep));
    const auto [cx, cz] = CellOf(point);
    for (int z = cz - r; z <= cz + r; ++z)
      for (int x = cx - r; x <= cx + r; ++x)
        if (x >= 0 && z >= 0 && x < width_ && z < depth_ && reached_[Index(x, z)] &&
            Vector2::Distance(At(x, z), point) <= radius)
          return true;
    return false;
  }

 private:
  Vector2 At(int x, int z) const { return {origin_.x + x * kGridStep, origin_.y + z * kGridStep}; }
  // Stored row by row: in a grid 21 wide, x 3 and z 2 give 45.
  size_t Index(int x, int z) const { return static_cast<size_t>(z * width_ + x); }
  std::pair<int, int> CellOf(Vector2 p) const {
    // Rounds to the nearest cell, which may lie outside the grid; both callers test the bounds
    // themselves.
    return {static_cast<int>(std::lround((p.x - origin_.x) / kGridStep)), static_cast<int>(std::lround((p.y - origin_.y) / kGridStep))};
  }
  // The free place nearest to a start marker, within a car's width of it.
  std::optional<std::pair<int, int>> NearestFree(Vector2 p) const {
    std::optional<std::pair<int, int>> best;
    // A marker may stand closer to a wall than a car's centre can, so a place up to 1.1 away will
    // do. The limit shrinks with each closer find.
    float bestDistance = 2 * kCarHalfWidth;
    const int r = static_cast<int>(std::ceil(bestDistance / kGridStep));
    const auto [cx, cz] = CellOf(p);
    for (int z = cz - r; z <= cz + r; ++z)
      for (int x = cx - r; x <= cx + r; ++x)
        if (x >= 0 && z >= 0 && x < width_ && z < depth_ && free_[Index(x, z)] && Vector2::Distance(At(x, z), p) < bestDistance) {
          bestDistance = Vector2::Distance(At(x, z), p);
          best = std::pair{x, z};
        }
    return best;
  }

  Vector2 origin_;
  int width_ = 0, depth_ = 0;
  std::vector<bool> free_, reached_;
};

void CheckReach(const Layout& layout, std::vector<std::string>& faults) {
  const ReachGrid grid(layout);
  // A car takes a coin with its side, so its centre may stay half a width beyond the coin's
  // radius: for a radius of 0.4, within 0.95.
  for (const Coin& coin : layout.coins)
    if (!grid.ReachesWithin(coin.center, coin.radius + kCarHalfWidth)) faults.push_back(coin.name + " cannot be reached by a car");
  for (const Thing* goal : layout.Of(Kind::Goal))
    if (!grid.ReachesWithin(goal->footprint.center, kBayReach)) faults.push_back(goal->name + " cannot be reached by a car");
}

}  // namespace

std::vector<std::string> LayoutFaults(const Vandrel::Game::Level& level) {
  const Layout layout = Read(level);
  std::vector<std::string> faults;
  FindOverlaps(layout, faults);
  CheckMarkers(layout, faults);
  CheckReach(layout, faults);
  return faults;
}

}  // namespace levelcheck
