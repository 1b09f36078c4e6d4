/*
 * Packs rectangles left to right into rows of fixed height; nothing placed is ever moved or freed.
 */
#include "platform/backend/sdl/shelf_packer.h"

#include <algorithm>

namespace engine {

ShelfPacker::ShelfPacker(int width, int height, int block) : width_(width), height_(height), block_(std::max(block, 1)) {}

std::optional<TexelRect> ShelfPacker::Place(int width, int height) {
  const int w = RoundUp(std::max(width, 1)), h = RoundUp(std::max(height, 1));
  if (w > width_) return std::nullopt;
  Shelf* best = nullptr;
  // The shortest shelf that fits wastes least height. With blocks of 4, a 10 x 6 request looks for
  // 12 x 8.
  for (Shelf& shelf : shelves_)
    if (shelf.height >= h && width_ - shelf.used >= w && (!best || shelf.height < best->height)) best = &shelf;
  if (!best) {
    if (bottom_ + h > height_) return std::nullopt;
    shelves_.push_back({bottom_, h, 0});
    bottom_ += h;
    best = &shelves_.back();
  }
  const TexelRect place{best->used, best->top, best->used + w, best->top + h};
  best->used += w;
  return place;
}

void ShelfPacker::Grow(int width, int height) {
  // Free room is worked out from width_ at each Place, so existing shelves gain the added width
  // too.
  width_ = std::max(width_, width);
  height_ = std::max(height_, height);
}

}  // namespace engine
