#include "platform/backend/sdl/shadow_map.h"

#include <epoxy/gl.h>

#include "platform/backend/sdl/gl_renderer.h"
#include "platform/backend/sdl/gpu_resources.h"
#include "platform/backend/sdl/render_shaders.h"

namespace engine {

ShadowMap::~ShadowMap() {
  if (!size_) return;
  target_.Destroy();
  stillBuffers_.Destroy();
  movingBuffers_.Destroy();
}

bool ShadowMap::Create(int size, std::string& error) {
  if (!program_.Build(shaders::kShadowVertex, shaders::kShadowFragment, "shadow", error)) return false;
  size_ = size;
  stillBuffers_.Create();
  stillBuffers_.Attribute(0, 3, sizeof(Vector3), 0);
  movingBuffers_.Create();
  movingBuffers_.Attribute(0, 3, sizeof(Vector3), 0);
  glBindVertexArray(0);
  if (!target_.Create(size)) {
    error = "the shadow map framebuffer is not complete";
    return false;
  }
  return true;
}

void ShadowMap::Update(const FrameDraws& frame, const Matrix4& shadowViewProjection, GpuResources& gpu,
                       RenderStats& stats) {
  casters_.Collect(frame, shadowViewProjection);
  const bool whole = casters_.stillChanged();
  const TexelRect moving = ShadowFootprint(casters_.moving(), size_);
  const TexelRect redrawn = whole ? TexelRect{0, 0, size_, size_} : moving.United(lastMoving_);
  lastMoving_ = moving;
  if (redrawn.empty()) return;  // the map still holds

  glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
  glViewport(0, 0, size_, size_);
  glEnable(GL_SCISSOR_TEST);
  glScissor(redrawn.x0, redrawn.y0, redrawn.x1 - redrawn.x0, redrawn.y1 - redrawn.y0);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin and open meshes cast too
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  program_.Use();
  program_.Set("uShadowViewProjection", shadowViewProjection);

  const ShadowGeometry& still = casters_.still();
  if (whole) {
    stillBuffers_.Fill(still.positions, still.indices);
    Draw(still.indices.size(), still.singles, stillBuffers_, gpu, stats);
  } else {
    // Only the still casters that reach into the redrawn texels; their vertices stay uploaded.
    culledIndices_.clear();
    culledSingles_.clear();
    for (const ShadowPiece& piece : still.pieces) {
      if (!TexelsOf(piece.box, size_).Overlaps(redrawn)) continue;
      if (piece.single) culledSingles_.push_back(piece.single);
      else culledIndices_.insert(culledIndices_.end(), still.indices.begin() + piece.firstIndex,
                                 still.indices.begin() + piece.firstIndex + piece.indexCount);
    }
    stillBuffers_.FillIndices(culledIndices_);
    Draw(culledIndices_.size(), culledSingles_, stillBuffers_, gpu, stats);
  }
  const ShadowGeometry& movingCasters = casters_.moving();
  movingBuffers_.Fill(movingCasters.positions, movingCasters.indices);
  Draw(movingCasters.indices.size(), movingCasters.singles, movingBuffers_, gpu, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
}

void ShadowMap::Draw(size_t indexCount, const std::vector<const SceneDraw*>& singles, const StreamBuffers& buffers,
                     GpuResources& gpu, RenderStats& stats) {
  if (indexCount > 0) {
    glBindVertexArray(buffers.vertexArray);
    program_.Set("uModel", Matrix4::Identity());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
    stats.shadowTriangles += static_cast<int>(indexCount / 3);
    ++stats.drawCalls;
    ++stats.shadowCasters;
  }
  for (const SceneDraw* d : singles) {
    const GpuMesh& mesh = gpu.MeshFor(d->mesh);
    program_.Set("uModel", d->model);
    glBindVertexArray(mesh.vertexArray);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    stats.shadowTriangles += mesh.indexCount / 3;
    ++stats.drawCalls;
    ++stats.shadowCasters;
  }
}

}  // namespace engine
