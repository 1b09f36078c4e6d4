#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "presentation/random_tools.h"

namespace {

TEST(RandomTools, WeightedWalk) {
  const std::vector<int> weights{1, 0, 3};
  const std::pair<int, size_t> cases[] = {{1, 0}, {2, 2}, {3, 2}, {4, 2}, {9, 0}};
  for (const auto& [r, index] : cases) EXPECT_EQ(RandomTools::WeightedIndexFor(weights, r), index) << "r " << r;
}

TEST(RandomTools, PicksStayInsideTheList) {
  engine::Engine session;  // the picks' generator belongs to a session
  const std::vector<char> one{'a'};
  const std::vector<char> three{'a', 'b', 'c'};
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(RandomTools::PickRandomOne(one), 'a');
    EXPECT_NE(RandomTools::PickRandomOne(three, {1, 0, 3}), 'b');
    // Weights longer than the list never index past its end.
    EXPECT_EQ(RandomTools::PickRandomOne(one, {0, 0, 5}), 'a');
    const int index = RandomTools::PickRandomIndex(3);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 3);
  }
}

}  // namespace
