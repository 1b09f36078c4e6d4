#include "platform/backend/sdl/mipmaps.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::vector<uint8_t> Grey(const std::vector<int>& values) {
  std::vector<uint8_t> rgba;
  for (int v : values) rgba.insert(rgba.end(), {uint8_t(v), uint8_t(v), uint8_t(v), 255});
  return rgba;
}

TEST(MipmapsTest, LevelsHalveDownToOnePixel) {
  const struct {
    int width, height;
    std::vector<std::pair<int, int>> sizes;
  } cases[] = {
      {8, 8, {{4, 4}, {2, 2}, {1, 1}}},
      {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
      {5, 3, {{2, 1}, {1, 1}}},
      {1, 1, {}},
  };
  for (const auto& c : cases) {
    const std::vector<MipLevel> levels =
        MipLevelsBelow(c.width, c.height, std::vector<uint8_t>(static_cast<size_t>(c.width) * c.height * 4, 7));
    ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << " x " << c.height;
    for (size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(levels[i].width, c.sizes[i].first);
      EXPECT_EQ(levels[i].height, c.sizes[i].second);
      EXPECT_EQ(levels[i].rgba, std::vector<uint8_t>(static_cast<size_t>(levels[i].width) * levels[i].height * 4, 7));
    }
  }
}

TEST(MipmapsTest, EachPixelAveragesTheSquareAboveIt) {
  // 4 x 2: two squares of 2 x 2, rounded halves; then a thin side of one pixel averages two.
  const std::vector<MipLevel> levels = MipLevelsBelow(4, 2, Grey({0, 10, 100, 200, 20, 31, 255, 255}));
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].rgba, Grey({15, 203}));  // (0+10+20+31)/4 = 15.25, (100+200+255+255)/4 = 202.5
  EXPECT_EQ(levels[1].rgba, Grey({109}));       // (15+203+15+203)/4
  const std::vector<MipLevel> alpha = MipLevelsBelow(2, 1, {255, 0, 0, 0, 0, 0, 255, 255});
  EXPECT_EQ(alpha[0].rgba, std::vector<uint8_t>({128, 0, 128, 128}));
}

// Turned while the levels are made, a picture gives the levels of its turned copy; odd heights
// show a turn taken on the wrong level, or not at all, as rows paired from the wrong end.
TEST(MipmapsTest, UpsideDownLevelsAreThoseOfTheTurnedPicture) {
  const struct {
    int width, height;
  } cases[] = {{5, 3}, {3, 6}, {4, 4}, {1, 5}, {6, 7}};
  for (const auto& c : cases) {
    std::vector<int> values, turnedValues;
    for (int i = 0; i < c.width * c.height; ++i) values.push_back((i * 37 + 11) % 256);
    for (int y = c.height - 1; y >= 0; --y)
      for (int x = 0; x < c.width; ++x) turnedValues.push_back(values[static_cast<size_t>(y * c.width + x)]);
    const std::vector<MipLevel> turned = MipLevelsBelow(c.width, c.height, Grey(values), true);
    const std::vector<MipLevel> expected = MipLevelsBelow(c.width, c.height, Grey(turnedValues));
    ASSERT_EQ(turned.size(), expected.size()) << c.width << " x " << c.height;
    for (size_t i = 0; i < turned.size(); ++i)
      EXPECT_EQ(turned[i].rgba, expected[i].rgba) << c.width << " x " << c.height << ", level " << i + 1;
  }
}

}  // namespace
