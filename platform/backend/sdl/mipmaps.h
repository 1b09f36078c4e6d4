#pragma once
// The mipmap levels of an RGBA picture, made on the CPU. A software renderer makes them with a
// shader of its own that it must compile first, which cost the first frame more than all the
// rest of its drawing; the few small textures of a lot take well under a millisecond this way.
#include <cstdint>
#include <vector>

namespace engine {

struct MipLevel {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// The levels below the picture, each half the size of the one above (at least one pixel), each
// pixel the rounded average of the 2 x 2 above it (of 2 x 1 or 1 x 2 where that side is one
// pixel), down to 1 x 1, or `count` levels when it is positive. `rgba` holds width x height
// pixels. `upsideDown`: the levels of the picture turned upside down (rows from the bottom, as GL
// takes them), without a turned copy.
std::vector<MipLevel> MipLevelsBelow(int width, int height, const std::vector<uint8_t>& rgba, bool upsideDown = false,
                                     int count = 0);

}  // namespace engine
