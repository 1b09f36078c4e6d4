#pragma once
// Watches a run frame by frame for how closely it passes: vehicle to vehicle, and vehicle to a
// wall, a block or a raised pole. A bulldozer is not counted against blocks (it pushes them), nor
// is a vehicle against a pole it has driven over: that pole rises right behind the last vehicle
// to leave it, so it is close by design.
#include <limits>
#include <set>
#include <string>
#include <utility>

namespace engine {
class BoxCollider;
}
namespace Vandrel::Game {
class Level;
class Vehicle;
}  // namespace Vandrel::Game

namespace levelcheck {

struct Closest {
  float gap = std::numeric_limits<float>::max();
  std::string what;  // "red and wall3"
  double at = 0;     // seconds into the run

  void Offer(float g, const std::string& a, const std::string& b, double t);
  std::string Describe() const;
};

class ClearanceWatch {
 public:
  void Observe(const Vandrel::Game::Level& level, double seconds);
  const Closest& vehicles() const { return vehicles_; }
  const Closest& obstacles() const { return obstacles_; }

 private:
  Closest vehicles_, obstacles_;
  std::set<std::pair<const Vandrel::Game::Vehicle*, const engine::BoxCollider*>> droveOver_;
};

}  // namespace levelcheck
