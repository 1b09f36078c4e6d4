#pragma once
// Random picks shared by the skin rewards and the shop. One generator per game session serves every
// pick; it is seeded on first use with the millisecond part of the local time.
#include <algorithm>
#include <vector>

#include "platform/core/random.h"

class RandomTools {
 public:
  template <class T>
  static T PickRandomOne(const std::vector<T>& list) {
    return list[static_cast<size_t>(Next(0, static_cast<int>(list.size())))];
  }
  template <class T, size_t N>
  static T PickRandomOne(const T (&array)[N]) {
    return array[Next(0, static_cast<int>(N))];
  }
  // Weighted pick: r in 1..sum, walk the weights; the result never indexes past the list.
  template <class T>
  static T PickRandomOne(const std::vector<T>& list, const std::vector<int>& weights) {
    return list[std::min(PickWeightedIndex(weights), list.size() - 1)];
  }
  static int PickRandomIndex(int count) { return Next(0, count); }
  static size_t PickWeightedIndex(const std::vector<int>& weights);
  // The index a draw r (1..sum of weights) selects; 0 when the walk ends without a pick.
  static size_t WeightedIndexFor(const std::vector<int>& weights, int r);

  // The millisecond part (0-999) of the current time: the seed of the game's generators.
  static uint32_t LocalMilliseconds();
  // The session's generator (created on first use).
  static engine::RandomGenerator& Rand();
  // Uniform integer in [a, b).
  static int Next(int a, int b) { return Rand().Range(a, b); }
};
