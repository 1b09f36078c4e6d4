/*
 * Expands a 32-bit seed into four state words and derives integers, floats and points from the
 * stream. The static Random calls draw from the current engine's generator, or from a fallback
 * when there is no engine.
 */
#include "platform/core/random.h"

#include "platform/core/engine.h"

namespace engine {
namespace {

// k must lie in 1 to 31, since shifting a 32-bit value by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint32_t& state) {
  uint32_t z = (state += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

}  // namespace

void RandomGenerator::Seed(uint32_t seed) {
  uint32_t st = seed;
  // SplitMix advances st each time and maps different inputs to different outputs, so the four
  // words differ and cannot all be zero, a state NextU32 would never leave.
  for (uint32_t& s : s_) s = SplitMix(st);
}

uint32_t RandomGenerator::NextU32() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first because the span of two ints can exceed an int. For Range(1, 7) the span is 6,
  // and a draw of 0x80000000 gives 3, hence 4.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift maps 32 random bits onto the span without modulo bias worth noticing here.
  const uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float RandomGenerator::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

namespace {
struct SharedGenerator : EngineModule {
  explicit SharedGenerator(Engine&) {}
  RandomGenerator rand{0x5EEDu};
};
}  // namespace

RandomGenerator& Random::Shared() {
  // Each engine draws from its own generator, so one run's draws never shift another's.
  if (Engine* engine = Engine::CurrentOrNull()) return engine->GetModule<SharedGenerator>().rand;
  static RandomGenerator outsideAnyEngine(0x5EEDu);
  return outsideAnyEngine;
}

Vector3 Random::insideUnitSphere() {
  // Points outside the sphere are redrawn, so the number of draws used varies.
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

}  // namespace engine
