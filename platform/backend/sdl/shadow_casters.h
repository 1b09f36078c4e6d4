#pragma once
// The shadow map's casters, split by how they move: those that have stood still for a while go
// into a layer that is drawn once and kept, the others are drawn each frame over a copy of it.
// On a lot only the cars (and the spinning coins) move, so a frame draws a few hundred shadow
// triangles instead of every wall and tree again.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/render_queue.h"

namespace engine {

// Frames a caster must keep its place to join the kept layer.
inline constexpr int kStillFrames = 10;

// Small meshes as world-space triangles (drawn without culling), large ones by their draw.
struct ShadowGeometry {
  std::vector<Vector3> positions;
  std::vector<uint32_t> indices;
  std::vector<const SceneDraw*> singles;

  bool empty() const { return indices.empty() && singles.empty(); }
  void Clear();
};

class ShadowCasters {
 public:
  // Sorts this frame's casters: opaque meshes that cast shadows and lie inside the light's view.
  // The draws are used until the next call.
  void Collect(const FrameDraws& frame, const Matrix4& shadowViewProjection);

  const ShadowGeometry& still() const { return still_; }
  const ShadowGeometry& moving() const { return moving_; }
  // Whether the kept layer must be drawn again: its casters or the light's view differ from the
  // last frame's (always on the first).
  bool stillChanged() const { return stillChanged_; }

 private:
  struct Pose {
    const Mesh* mesh = nullptr;
    uint64_t version = 0;
    Matrix4 model;
    int framesStill = 0;
    uint64_t seen = 0;
    bool operator==(const Pose& o) const;
  };

  ShadowGeometry still_, moving_;
  std::unordered_map<const void*, Pose> poses_;  // by renderer
  std::vector<Pose> lastStill_;                  // what the kept layer shows
  Matrix4 lastView_;
  bool hasLast_ = false;
  bool stillChanged_ = true;
  uint64_t frame_ = 0;
};

}  // namespace engine
