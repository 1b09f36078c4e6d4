#pragma once
// Pseudo-random numbers. RandomGenerator is a small seedable generator (xoshiro128**);
// Random is the engine's shared one that gameplay seeds and draws from.
#include <cstdint>

#include "platform/math/vector.h"

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t NextU32();
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [0, 1].
  float Value();
  // Uniform float in [min, max].
  float Range(float min, float max) { return min + (max - min) * Value(); }

 private:
  uint32_t s_[4];
};

class Random {
 public:
  static void InitState(uint32_t seed) { Shared().Seed(seed); }
  static int Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static float value() { return Shared().Value(); }
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static RandomGenerator& Shared();
};

}  // namespace engine
