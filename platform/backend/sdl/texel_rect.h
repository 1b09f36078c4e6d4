#pragma once
// A rectangle of a render target's texels (the shadow map's, the picture's pixels), [x0, x1) x
// [y0, y1), for the parts of them that are drawn again.
#include <algorithm>
#include <vector>

namespace engine {

struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool Overlaps(const TexelRect& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  TexelRect United(const TexelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  // Grown by `margin` each way, within [0, width) x [0, height).
  TexelRect Grown(int margin, int width, int height) const {
    if (empty()) return {};
    return {std::max(x0 - margin, 0), std::max(y0 - margin, 0), std::min(x1 + margin, width),
            std::min(y1 + margin, height)};
  }
  long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
};

// A few rectangles covering all that was added: those that overlap are joined, and past
// kMost the two whose join adds least. Drawing them one by one spares the pixels between far
// apart changes that a single rectangle round them all would cover.
class TexelRects {
 public:
  static constexpr size_t kMost = 8;

  void Add(const TexelRect& r);
  void Add(const TexelRects& o) {
    for (const TexelRect& r : o.rects_) Add(r);
  }
  void Clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  const std::vector<TexelRect>& rects() const { return rects_; }
  long area() const;

 private:
  std::vector<TexelRect> rects_;
};

}  // namespace engine
