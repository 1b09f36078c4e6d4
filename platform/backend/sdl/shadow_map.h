#pragma once
// The directional light's shadow map: casters that stand still are drawn once and kept; each
// frame, only the texels where moving casters are now or were the frame before (or still ones
// were that moved off) are cleared and drawn again, with the casters that reach into them (a few
// hundred triangles instead of the whole map, and no copy of it). A frame where nothing moves
// draws nothing. Needs a current GL context.
#include <string>
#include <vector>

#include "platform/backend/sdl/gl_buffers.h"
#include "platform/backend/sdl/gl_program.h"
#include "platform/backend/sdl/shadow_casters.h"

namespace engine {

class GpuResources;
struct RenderStats;

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // A map `size` texels square and its program; false with `error` set when either cannot be made.
  bool Create(int size, std::string& error);
  // What an update changed: all of the map (the light's view moved), or where casters moved from
  // and to (none when the map still holds).
  struct Change {
    bool whole = false;
    std::vector<CasterPlace> casters;
  };
  // Brings the map up to date with the frame's casters through the light's view.
  const Change& Update(const FrameDraws& frame, const Matrix4& shadowViewProjection, GpuResources& gpu,
                       RenderStats& stats);

  unsigned int texture() const { return target_.texture; }
  int size() const { return size_; }

 private:
  // The casters of the geometry (in the buffers, or large meshes) that reach into `within`.
  void Draw(const ShadowGeometry& geometry, const StreamBuffers& buffers, const TexelRect& within, GpuResources& gpu,
            RenderStats& stats);

  int size_ = 0;
  DepthTarget target_;
  GlProgram program_;
  StreamBuffers stillBuffers_, movingBuffers_;
  std::vector<int> counts_;  // of the casters drawn in one call
  std::vector<const void*> offsets_;
  ShadowCasters casters_;
  std::vector<CasterPlace> lastMoving_;  // where the moving casters were drawn last frame
  Change change_;
};

}  // namespace engine
