/*
 * Checks that equal seeds give equal sequences, that Range keeps to its bounds, and that InitState
 * restarts the shared generator. The int Range leaves out its upper end, while the float one may
 * reach it.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

using namespace engine;

namespace {

TEST(Random, SameSeedSameSequence) {
  RandomGenerator a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    // One difference in 100 draws is enough, since single values of two seeds may agree by chance.
    differs = differs || x != c.NextU32();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, RangesStayInBounds) {
  RandomGenerator g(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = g.Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    seen.insert(v);
    const float f = g.Range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
  }
  EXPECT_EQ(seen.size(), 4u);
  // An empty range gives its lower end, and the range from -3 to -2 holds only -3.
  EXPECT_EQ(g.Range(5, 5), 5);
  EXPECT_EQ(g.Range(-3, -2), -3);
}

TEST(Random, SharedGeneratorIsSeedable) {
  Random::InitState(123);
  const int first = Random::Range(0, 1000000);
  Random::InitState(123);
  EXPECT_EQ(Random::Range(0, 1000000), first);
  for (int i = 0; i < 100; ++i) EXPECT_LE(Random::insideUnitSphere().SqrMagnitude(), 1.0f);
}

}  // namespace
