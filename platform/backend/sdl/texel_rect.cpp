/*
 * Holds a short list of rectangles that do not overlap, merging as they are added, so area()
 * counts no texel twice.
 */
#include "platform/backend/sdl/texel_rect.h"

namespace engine {

void TexelRects::Add(const TexelRect& r) {
  if (r.empty()) return;
  TexelRect joined = r;
  // Whatever the new one overlaps joins it, and whatever overlaps that, until none does.
  for (bool grew = true; grew;) {
    // Each join starts the search over, as the larger rectangle may now reach ones already passed.
    grew = false;
    for (size_t i = 0; i < rects_.size(); ++i)
      if (rects_[i].Overlaps(joined)) {
        joined = joined.United(rects_[i]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
        grew = true;
        break;
      }
  }
  rects_.push_back(joined);
  while (rects_.size() > kMost) {
    size_t a = 0, b = 1;
    long least = -1;
    for (size_t i = 0; i < rects_.size(); ++i)
      for (size_t j = i + 1; j < rects_.size(); ++j) {
        // Two 10 x 10 squares side by side, 5 apart, would add 250 - 200 = 50 texels.
        const long added = rects_[i].United(rects_[j]).area() - rects_[i].area() - rects_[j].area();
        if (least < 0 || added < least) least = added, a = i, b = j;
      }
    const TexelRect both = rects_[a].United(rects_[b]);
    // b goes first: it is the higher index, so a stays valid.
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(b));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(a));
    // The union may overlap others, so it goes through the joining again.
    Add(both);
  }
}

long TexelRects::area() const {
  long sum = 0;
  for (const TexelRect& r : rects_) sum += r.area();
  return sum;
}

}  // namespace engine
