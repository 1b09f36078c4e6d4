/*
 * Finds the pixels to repaint by comparing this frame's list of drawn pieces with the last one's.
 * Update gives each piece a hash of its look and a pixel box, sorts the list by source for the
 * comparison, then keeps it for the next call.
 */
#include "platform/backend/sdl/ui_changes.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/frame_diff.h"
#include "platform/render/texture.h"

namespace engine {

TexelRects UiChanges::Update(const UiGeometry& geometry, int width, int height) {
  now_.clear();
  batchPixels_.assign(geometry.batches.size(), TexelRect{});
  const void* before = nullptr;
  for (const UiPiece& piece : geometry.pieces) {
    LookHash h;
    h.Add(geometry.vertices.data() + piece.firstVertex, piece.vertexCount * sizeof(UiVertex));
    const Texture* texture = geometry.batches[piece.batch].texture.get();
    h.Add(texture);
    // A texture whose version moves on counts as changed even though its address stays the same.
    if (texture) h.Add(texture->version());
    h.Add(before);  // what it is drawn over
    before = piece.source;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (uint32_t v = piece.firstVertex; v < piece.firstVertex + piece.vertexCount; ++v) {
      const Vector2& p = geometry.vertices[v].position;
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Filtered and blended edges reach into the pixels the corners touch.
    const auto pixel = [](float v, int size) { return static_cast<int>(std::clamp(v, -1.0f, size + 1.0f)); };
    // Clamping comes before the cast because a float beyond int's range has no defined conversion;
    // in a window 800 wide, 5000.3 becomes 801.
    const TexelRect box{pixel(std::floor(x0), width), pixel(std::floor(y0), height), pixel(std::ceil(x1), width),
                        pixel(std::ceil(y1), height)};
    now_.push_back({piece.source, h.value, box.Grown(1, width, height)});
    batchPixels_[piece.batch] = batchPixels_[piece.batch].United(now_.back().pixels);
  }
  // Stable, so that pieces sharing a source stay in drawing order.
  std::stable_sort(now_.begin(), now_.end(), [](const Seen& a, const Seen& b) { return a.source < b.source; });

  TexelRects changed;
  // The stored size starts at zero, which makes the first real frame count as resized.
  if (width != width_ || height != height_)
    changed.Add({0, 0, width, height});
  else
    AddChangedPixels(last_, now_, [](const Seen& last, const Seen& now) { return last.look == now.look; }, changed);
  last_.swap(now_);
  width_ = width, height_ = height;
  return changed;
}

}  // namespace engine
