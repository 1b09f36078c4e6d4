#pragma once
// The directional light's shadow map: casters that stand still are drawn once and kept; each
// frame, only the texels where moving casters are now or were the frame before are cleared and
// drawn again, with the moving casters and the still ones that reach into them (a few hundred
// triangles instead of the whole map, and no copy of it). A frame where nothing moves draws
// nothing. Needs a current GL context.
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
  // Brings the map up to date with the frame's casters through the light's view.
  void Update(const FrameDraws& frame, const Matrix4& shadowViewProjection, GpuResources& gpu, RenderStats& stats);

  unsigned int texture() const { return target_.texture; }
  int size() const { return size_; }

 private:
  // The first `indexCount` indices of the buffers, then the large meshes.
  void Draw(size_t indexCount, const std::vector<const SceneDraw*>& singles, const StreamBuffers& buffers,
            GpuResources& gpu, RenderStats& stats);

  int size_ = 0;
  DepthTarget target_;
  GlProgram program_;
  // The still casters' vertices stay uploaded until they change; their indices are those redrawn.
  StreamBuffers stillBuffers_, movingBuffers_;
  std::vector<uint32_t> culledIndices_;
  std::vector<const SceneDraw*> culledSingles_;
  ShadowCasters casters_;
  TexelRect lastMoving_;  // where the moving casters were drawn last frame
};

}  // namespace engine
