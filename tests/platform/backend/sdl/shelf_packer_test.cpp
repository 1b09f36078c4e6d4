#include "platform/backend/sdl/shelf_packer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(ShelfPackerTest, PlacesGoOnWholeBlocksShelfByShelf) {
  ShelfPacker packer(32, 16, 4);
  const struct {
    int w, h;
    std::optional<TexelRect> place;
  } steps[] = {
      {5, 6, TexelRect{0, 0, 8, 8}},     // rounded up to blocks; the first shelf, 8 tall
      {3, 3, TexelRect{8, 0, 12, 4}},    // fits the first shelf
      {20, 8, TexelRect{12, 0, 32, 8}},  // the rest of it
      {4, 2, TexelRect{0, 8, 4, 12}},    // no room left there: a new shelf below
      {4, 4, TexelRect{4, 8, 8, 12}},    // on the lowest shelf tall enough
      {4, 6, std::nullopt},             // a third shelf would not fit the height
      {36, 4, std::nullopt},            // wider than the area
  };
  for (const auto& s : steps) EXPECT_EQ(packer.Place(s.w, s.h), s.place) << s.w << "x" << s.h;

  // Grown, what was placed stays; the new room takes what did not fit.
  packer.Grow(64, 32);
  EXPECT_EQ(packer.width(), 64);
  EXPECT_EQ(packer.height(), 32);
  EXPECT_EQ(packer.Place(4, 6), (TexelRect{32, 0, 36, 8}));  // the first shelf has room now
  EXPECT_EQ(packer.Place(36, 4), (TexelRect{8, 8, 44, 12}));   // and so has the second
  EXPECT_EQ(packer.Place(4, 12), (TexelRect{0, 12, 4, 24}));  // taller than both: a shelf below
}

}  // namespace
