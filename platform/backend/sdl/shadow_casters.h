#pragma once
// The shadow map's casters, split by how they move: those that have stood still for a while are
// drawn once and kept; where the others are and were, the map is drawn again each frame. On a
// lot only the cars (and the spinning coins) move, so a frame redraws a few small squares of
// the map instead of all of it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/render_queue.h"
#include "platform/backend/sdl/texel_rect.h"

namespace engine {

// Frames a caster must keep its place (unmoved.h) to join the kept layer.
inline constexpr int kStillFrames = 10;

// Where a caster falls in the light's view: its box in clip space (x and y in -1..1).
struct ClipBox {
  float x0 = 1, y0 = 1, x1 = -1, y1 = -1;  // none yet
  bool empty() const { return x1 < x0 || y1 < y0; }
  void Add(const Vector3& clip);
};

// The texels of a map `size` wide that a caster in the box can darken, with a margin for
// filtering and depth offsets.
TexelRect TexelsOf(const ClipBox& box, int size);

// Where a caster is in the world: its mesh's bounds and its matrix.
struct CasterPlace {
  Bounds bounds;
  Matrix4 model;
};

// The box of a caster's place through the light's view.
ClipBox BoxOf(const CasterPlace& place, const Matrix4& shadowViewProjection);

// One caster: its triangles among the batched ones, or its draw when it is large.
struct ShadowPiece {
  uint32_t firstIndex = 0, indexCount = 0;
  const SceneDraw* single = nullptr;
  ClipBox box;
  CasterPlace place;
};

// Small meshes as world-space triangles (drawn without culling), large ones by their draw.
struct ShadowGeometry {
  std::vector<Vector3> positions;
  std::vector<uint32_t> indices;
  std::vector<const SceneDraw*> singles;
  std::vector<ShadowPiece> pieces;  // every caster of both kinds, in the order taken

  bool empty() const { return indices.empty() && singles.empty(); }
  void Clear();
};

// The texels the geometry can darken in a map `size` wide; empty for no geometry.
TexelRect ShadowFootprint(const ShadowGeometry& geometry, int size);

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
  // Whether the light's view differs from the last frame's (always on the first): all of the map
  // changes. Else only where casters are or were that moved...
  bool viewChanged() const { return viewChanged_; }
  // ... and where still casters were that left the kept ones since the last frame (moved,
  // changed or gone).
  const std::vector<CasterPlace>& leftStill() const { return leftStill_; }

 private:
  struct Pose {
    const void* source = nullptr;
    const Mesh* mesh = nullptr;
    uint64_t version = 0;
    Matrix4 model;
    Bounds bounds;  // the mesh's, kept: the mesh may be gone by the time the pose is left
    int framesStill = 0;
    uint64_t seen = 0;
    bool operator==(const Pose& o) const;
  };

  ShadowGeometry still_, moving_;
  std::unordered_map<const void*, Pose> poses_;  // by renderer
  std::vector<Pose> lastStill_;                  // what the kept layer shows
  std::vector<CasterPlace> leftStill_;
  Matrix4 lastView_;
  bool hasLast_ = false;
  bool stillChanged_ = true;
  bool viewChanged_ = true;
  uint64_t frame_ = 0;
};

}  // namespace engine
