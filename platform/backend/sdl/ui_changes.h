#pragma once
// Where the interface draws otherwise than in the last kept picture: the triangles that moved or
// changed colour or texture coordinates, at their old and new places, and those whose texture's
// pixels changed. A software renderer draws the interface again only there and where the picture
// under it changed.
#include <cstdint>
#include <vector>

#include "platform/backend/sdl/texel_rect.h"
#include "platform/backend/sdl/ui_geometry.h"

namespace engine {

class UiChanges {
 public:
  // The pixels of a `width` x `height` picture where `ui` may draw otherwise than the interface
  // kept last (all of them the first time, or when its triangles are not the same ones in the
  // same order); keeps `ui` for the next frame.
  TexelRects Update(const UiGeometry& ui, int width, int height);
  // The next frame counts as all changed (the kept picture was drawn otherwise).
  void Forget() { known_ = false; }

 private:
  bool known_ = false;
  UiGeometry kept_;
  std::vector<uint64_t> versions_;  // of the batches' textures
};

}  // namespace engine
