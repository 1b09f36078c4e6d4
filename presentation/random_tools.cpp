#include "presentation/random_tools.h"

#include <chrono>
#include <memory>
#include <numeric>

namespace {
std::unique_ptr<engine::RandomGenerator> g_rand;
}  // namespace

uint32_t RandomTools::LocalMilliseconds() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

engine::RandomGenerator& RandomTools::Rand() {
  if (!g_rand) g_rand = std::make_unique<engine::RandomGenerator>(LocalMilliseconds());
  return *g_rand;
}

size_t RandomTools::PickWeightedIndex(const std::vector<int>& weights) {
  const int sum = std::accumulate(weights.begin(), weights.end(), 0);
  return WeightedIndexFor(weights, Next(1, sum + 1));
}

size_t RandomTools::WeightedIndexFor(const std::vector<int>& weights, int r) {
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] >= r) return i;
    r -= weights[i];
  }
  return 0;
}
