#include "platform/backend/sdl/mipmaps.h"

#include <algorithm>

namespace engine {

std::vector<MipLevel> MipLevelsBelow(int width, int height, const std::vector<uint8_t>& rgba, bool upsideDown) {
  std::vector<MipLevel> levels;
  const std::vector<uint8_t>* above = &rgba;
  int w = width, h = height;
  while (w > 1 || h > 1) {
    const bool turn = upsideDown && levels.empty();  // the levels below come out turned already
    MipLevel level{std::max(w / 2, 1), std::max(h / 2, 1), {}};
    level.rgba.resize(static_cast<size_t>(level.width) * level.height * 4);
    for (int y = 0; y < level.height; ++y) {
      const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
      for (int x = 0; x < level.width; ++x) {
        const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
        for (int c = 0; c < 4; ++c) {
          const auto at = [&](int px, int py) {
            return (*above)[(static_cast<size_t>(turn ? h - 1 - py : py) * w + px) * 4 + c];
          };
          const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
          level.rgba[(static_cast<size_t>(y) * level.width + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
        }
      }
    }
    w = level.width, h = level.height;
    levels.push_back(std::move(level));
    above = &levels.back().rgba;
  }
  return levels;
}

}  // namespace engine
