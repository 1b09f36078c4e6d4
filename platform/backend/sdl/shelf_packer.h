#pragma once
// Places rectangles on an area that can grow, in rows ("shelves") from the top: each goes on the
// lowest shelf tall enough with room left, else on a new shelf below the last. Places and sizes
// are whole multiples of a block, so that no block of the area holds parts of two rectangles.
#include <optional>
#include <vector>

#include "platform/render/texture.h"

namespace engine {

class ShelfPacker {
 public:
  ShelfPacker(int width, int height, int block);

  // Where a `width` x `height` rectangle goes, its size rounded up to whole blocks; nullopt when
  // the area has no room for it.
  std::optional<TexelRect> Place(int width, int height);
  // A larger area (neither side smaller): what was placed stays where it is.
  void Grow(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Shelf {
    int top = 0, height = 0, used = 0;
  };
  int RoundUp(int v) const { return (v + block_ - 1) / block_ * block_; }

  std::vector<Shelf> shelves_;
  int width_, height_, block_;
  int bottom_ = 0;  // below the last shelf
};

}  // namespace engine
