/*
 * Draws weighted picks from one session-wide generator: PickWeightedIndex makes the draw and
 * WeightedIndexFor turns it into an index.
 */
#include "presentation/random_tools.h"

#include <numeric>

#include "platform/core/engine.h"
#include "platform/core/wall_clock.h"

namespace {
// The picks' generator belongs to the game session, like everything else it draws for.
struct PickGenerator : engine::EngineModule {
  explicit PickGenerator(engine::Engine&) : rand(RandomTools::LocalMilliseconds()) {}
  engine::RandomGenerator rand;
};
}  // namespace

uint32_t RandomTools::LocalMilliseconds() {
  const auto sinceEpoch = engine::WallClock::Now().time_since_epoch();
  return static_cast<uint32_t>(sinceEpoch.count() % 1000);
}

engine::RandomGenerator& RandomTools::Rand() { return engine::Engine::Current().GetModule<PickGenerator>().rand; }

size_t RandomTools::PickWeightedIndex(const std::vector<int>& weights) {
  const int sum = std::accumulate(weights.begin(), weights.end(), 0);
  // Next excludes its upper end, so sum + 1 lets the draw reach sum.
  return WeightedIndexFor(weights, Next(1, sum + 1));
}

size_t RandomTools::WeightedIndexFor(const std::vector<int>& weights, int r) {
  for (size_t i = 0; i < weights.size(); ++i) {
    // With weights 2, 3, 5 a draw of 4 fails on 2, becomes 2 and picks index 1.
    if (weights[i] >= r) return i;
    r -= weights[i];
  }
  return 0;
}
