#pragma once
// Where the interface's pixels change from one frame to the next, for a window that keeps its
// last picture: only there is the scene put back and the interface drawn over it again. A
// graphic that moved, changed its look or its place in the drawing order, appeared or vanished
// marks where it was and where it is now.
#include <cstdint>
#include <vector>

#include "platform/backend/sdl/texel_rect.h"
#include "platform/backend/sdl/ui_geometry.h"

namespace engine {

class UiChanges {
 public:
  // The pixels of a `width` x `height` window where this frame's interface may differ from the
  // last one's; all of them on the first frame and when the size changed.
  TexelRects Update(const UiGeometry& geometry, int width, int height);
  // Where each of the geometry's batches draws (as of the last Update), so that a part of the
  // window is drawn again from the batches that reach into it alone.
  const std::vector<TexelRect>& batchPixels() const { return batchPixels_; }

 private:
  struct Seen {
    const void* source = nullptr;
    uint64_t look = 0;
    TexelRect pixels;
  };

  std::vector<Seen> last_, now_;  // by source
  std::vector<TexelRect> batchPixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
