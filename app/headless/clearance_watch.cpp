/*
 * Keeps the two narrowest gaps of a run: vehicle to vehicle, and vehicle to obstacle. Observe
 * takes the vehicles' footprints for the frame, offers each pair's gap to one Closest and each
 * counted vehicle and obstacle gap to the other, where only a smaller gap replaces the one held.
 * Poles driven over are remembered between calls, so a watch belongs to a single run and has to
 * see its frames in order.
 */
#include "app/headless/clearance_watch.h"

#include <cmath>
#include <vector>

#include "gameplay/footprint.h"
#include "gameplay/car.h"
#include "gameplay/level.h"
#include "gameplay/pole.h"
#include "gameplay/vehicle.h"
#include "platform/core/game_object.h"
#include "platform/core/strings.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace levelcheck {

using Vandrel::Game::Footprint;
using Vandrel::Game::FootprintOf;

namespace {

// A vehicle's name and where it stands, "red (1.2, -3.4)", so a report shows where things meet.
std::string Where(const Vandrel::Game::Vehicle& v) {
  const engine::Vector3 p = v.transform().position();
  return engine::Concat(v.gameObject().name(), " (", std::round(p.x * 10) / 10, ", ", std::round(p.z * 10) / 10, ")");
}

}  // namespace

void Closest::Offer(float g, const std::string& a, const std::string& b, double t) {
  // A tie keeps the earlier sighting, so `at` is the moment the smallest gap was first reached.
  if (g >= gap) return;
  gap = g;
  what = a + " and " + b;
  at = t;
}

std::string Closest::Describe() const {
  if (what.empty()) return "nothing to compare";
  return engine::Concat(what, " come within ", gap, " at ", at, " s");
}

void ClearanceWatch::Observe(const Vandrel::Game::Level& level, double seconds) {
  std::vector<std::pair<const Vandrel::Game::Vehicle*, Footprint>> vehicles;
  for (const auto& v : level.Vehicles)
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(v->Collider.Get()))
      vehicles.emplace_back(v.Get(), FootprintOf(*box));
  for (size_t i = 0; i < vehicles.size(); ++i)
    for (size_t k = i + 1; k < vehicles.size(); ++k)
      vehicles_.Offer(Gap(vehicles[i].second, vehicles[k].second), Where(*vehicles[i].first), Where(*vehicles[k].first),
                      seconds);

  const int wall = engine::Physics::NameToLayer("Wall"), block = engine::Physics::NameToLayer("Block");
  for (const engine::BoxCollider* box : level.gameObject().GetComponentsInChildren<engine::BoxCollider>()) {
    const engine::GameObject& o = box->gameObject();
    if (!box->enabled() || (o.layer() != wall && o.layer() != block)) continue;
    const bool pole = o.GetComponent<Vandrel::Game::Pole>() != nullptr;
    const Footprint obstacle = FootprintOf(*box);
    for (const auto& [v, footprint] : vehicles) {
      const float gap = Gap(footprint, obstacle);
      if (box->isTrigger()) {
        // A lowered pole is a trigger. Touching it then marks the pair for the rest of the run, so
        // the same pole is left out once it turns solid.
        if (pole && gap == 0) droveOver_.insert({v, box});
        continue;
      }
      // A vehicle without `car` is a bulldozer. Poles on the Block layer still count against it.
      const bool pushed = o.layer() == block && !pole && !v->car;
      if (!pushed && !(pole && droveOver_.count({v, box}))) obstacles_.Offer(gap, Where(*v), o.name(), seconds);
    }
  }
}

}  // namespace levelcheck
