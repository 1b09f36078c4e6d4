#pragma once
// The parts of a render target's texels that are drawn again, as a few rectangles.
#include <vector>

#include "platform/render/texel_rect.h"

namespace engine {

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
