#pragma once
// Where the picture changes from one frame to the next, for a renderer that keeps its last
// picture and draws again only those pixels (a software renderer pays for every pixel it
// shades; on a lot, most frames move a car or two and a few spinning coins). A draw that moved,
// changed its look or its geometry, appeared or vanished marks where it was and where it is now.
// A mesh that kept its place (unmoved.h) counts as unchanged.
#include <cstdint>
#include <vector>

#include "platform/backend/sdl/render_queue.h"
#include "platform/backend/sdl/shadow_casters.h"
#include "platform/backend/sdl/texel_rect.h"

namespace engine {

class SceneChanges {
 public:
  // The pixels of a `width` x `height` picture that may differ from the last frame's; all of them
  // on the first frame and whenever the view, the lights, the background or the size changed.
  TexelRects Update(const FrameDraws& frame, int width, int height);
  // The next Update gives the whole picture.
  void Forget() { hasLast_ = false; }
  // Where one of the frame's draws lies in the picture (as of the last Update).
  const TexelRect& PixelsOf(const FrameDraws& frame, const SceneDraw& d) const;

 private:
  struct Seen {
    const void* source = nullptr;
    uint64_t look = 0;  // a hash of everything else that decides its pixels
    Matrix4 model;      // a mesh's, as last drawn
    TexelRect pixels;
  };

  std::vector<Seen> last_, now_;   // by source
  std::vector<TexelRect> pixels_;  // of the frame's opaque, then transparent draws
  uint64_t lastSetting_ = 0;      // view, lights, background and size
  bool hasLast_ = false;
};

// The pixels where a caster at `place` can darken what is below it, in a `width` x `height`
// picture: its box swept along the light (going `lightDirection`) down to the height `low`, and
// `softEdge` world units round that, where its shadow's edge fades out.
TexelRect ShadowSweptPixels(const CasterPlace& place, const Vector3& lightDirection, float low, float softEdge,
                            const Matrix4& viewProjection, int width, int height);

}  // namespace engine
