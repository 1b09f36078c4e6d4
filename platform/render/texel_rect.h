#pragma once
// A rectangle of texels from the top-left, [x0, x1) x [y0, y1): a part of a texture (what changed
// in it, what is read of it) or of a render target (the shadow map's, the picture's pixels, the
// parts of them that are drawn again).
#include <algorithm>

namespace engine {

struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const TexelRect&) const = default;
  bool Overlaps(const TexelRect& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  TexelRect United(const TexelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  // The part within [0, width) x [0, height).
  TexelRect Within(int width, int height) const {
    return {std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
  }
  // Grown by `margin` each way, within [0, width) x [0, height).
  TexelRect Grown(int margin, int width, int height) const {
    if (empty()) return {};
    return TexelRect{x0 - margin, y0 - margin, x1 + margin, y1 + margin}.Within(width, height);
  }
  long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
};

}  // namespace engine
