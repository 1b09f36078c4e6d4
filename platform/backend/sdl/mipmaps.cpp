/*
 * Builds a picture's smaller mipmap levels on the CPU, averaging 2 x 2 pixels of the level above
 * for each pixel, down to 1 x 1 or until `count` levels are made. A 1 x 1 picture gives none, and
 * `rgba` must hold width * height * 4 bytes.
 */
#include "platform/backend/sdl/mipmaps.h"

#include <algorithm>

namespace engine {

std::vector<MipLevel> MipLevelsBelow(int width, int height, const std::vector<uint8_t>& rgba, bool upsideDown,
                                     int count) {
  std::vector<MipLevel> levels;
  const std::vector<uint8_t>* above = &rgba;
  int w = width, h = height;
  while ((w > 1 || h > 1) && (count <= 0 || static_cast<int>(levels.size()) < count)) {
    const bool turn = upsideDown && levels.empty();  // the levels below come out turned already
    MipLevel level{std::max(w / 2, 1), std::max(h / 2, 1), {}};
    level.rgba.resize(static_cast<size_t>(level.width) * level.height * 4);
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    // A side of one pixel averages that pixel with itself.
    const size_t nextColumn = w > 1 ? 4 : 0;
    uint8_t* out = level.rgba.data();
    for (int y = 0; y < level.height; ++y) {
      // Five rows give two: 0 with 1 and 2 with 3, the last left out. Turned, the pairs are 4 with
      // 3 and 2 with 1, so row 0 drops out instead.
      const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
      const uint8_t* row0 = above->data() + static_cast<size_t>(turn ? h - 1 - y0 : y0) * rowBytes;
      const uint8_t* row1 = above->data() + static_cast<size_t>(turn ? h - 1 - y1 : y1) * rowBytes;
      for (int x = 0; x < level.width; ++x, row0 += 8, row1 += 8)
        for (int c = 0; c < 4; ++c)
          *out++ = static_cast<uint8_t>((row0[c] + row0[c + nextColumn] + row1[c] + row1[c + nextColumn] + 2) / 4);
    }
    w = level.width, h = level.height;
    levels.push_back(std::move(level));
    // Set again after each push, which may move the levels in memory.
    above = &levels.back().rgba;
  }
  return levels;
}

}  // namespace engine
