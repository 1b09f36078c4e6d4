#pragma once
// What a renderer that keeps its last picture needs to find what to draw again: a hash of what
// decides a thing's pixels, and the walk that matches this frame's things with the last frame's
// by where they come from.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/backend/sdl/texel_rect.h"

namespace engine {

// FNV-1a over the bytes given.
struct LookHash {
  uint64_t value = 1469598103934665603ull;
  void Add(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    Add(&v, sizeof(v));
  }
};

// Adds to `changed` the pixels of each thing in one list only, and of both when `same(last, now)`
// says a pair differs. Both lists are sorted by `source`; a source drawn more than once is paired
// in order. `Seen` has `source` and `pixels`.
template <class Seen, class Same>
void AddChangedPixels(const std::vector<Seen>& last, std::vector<Seen>& now, Same&& same, TexelRects& changed) {
  size_t i = 0, j = 0;
  while (i < last.size() || j < now.size()) {
    if (j == now.size() || (i < last.size() && last[i].source < now[j].source)) {
      changed.Add(last[i++].pixels);
    } else if (i == last.size() || now[j].source < last[i].source) {
      changed.Add(now[j++].pixels);
    } else {
      if (!same(last[i], now[j])) {
        changed.Add(last[i].pixels);
        changed.Add(now[j].pixels);
      }
      ++i, ++j;
    }
  }
}

}  // namespace engine
