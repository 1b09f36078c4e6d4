/*
 * Keeps a depth map current by repainting only the rectangles where casters moved, or all of it
 * when the light's view does. Update sorts the frame's casters, turns the places they left and now
 * take into texel rectangles, then clears each and has Draw fill it from the still and the moving
 * casters. The list of moving places carries over from one Update to the next. Create must succeed
 * first.
 */
#include "platform/backend/sdl/shadow_map.h"

#include <epoxy/gl.h>

#include "platform/backend/sdl/gl_renderer.h"
#include "platform/backend/sdl/gpu_resources.h"
#include "platform/backend/sdl/render_shaders.h"

namespace engine {

ShadowMap::~ShadowMap() {
  // Create sets size_ once the program has built and before it makes any buffer, so zero means
  // there is nothing here to destroy, while a failed target still gets its buffers released.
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

const ShadowMap::Change& ShadowMap::Update(const FrameDraws& frame, const Matrix4& shadowViewProjection,
                                           GpuResources& gpu, RenderStats& stats) {
  casters_.Collect(frame, shadowViewProjection);
  change_.whole = casters_.viewChanged();
  // Last frame's places are copied before lastMoving_ is refilled. A caster going from A to B
  // needs both: A to wipe its old shadow, B to draw the new one.
  change_.casters = lastMoving_;
  change_.casters.insert(change_.casters.end(), casters_.leftStill().begin(), casters_.leftStill().end());
  lastMoving_.clear();
  for (const ShadowPiece& piece : casters_.moving().pieces) lastMoving_.push_back(piece.place);
  change_.casters.insert(change_.casters.end(), lastMoving_.begin(), lastMoving_.end());
  TexelRects redrawn;
  if (change_.whole) redrawn.Add({0, 0, size_, size_});
  for (const CasterPlace& place : change_.casters) redrawn.Add(TexelsOf(BoxOf(place, shadowViewProjection), size_));
  if (redrawn.empty()) return change_;  // the map still holds

  glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
  glViewport(0, 0, size_, size_);
  // glClear obeys the depth mask too: with writes off, the old depths would stay.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin and open meshes cast too
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the light, more on steep slopes, so that lit surfaces do
  // not shadow themselves.
  glPolygonOffset(1.5f, 3.0f);
  program_.Use();
  program_.Set("uShadowViewProjection", shadowViewProjection);
  // The still casters' vertices stay uploaded until they change.
  if (casters_.stillChanged()) stillBuffers_.Fill(casters_.still().positions, casters_.still().indices);
  movingBuffers_.Fill(casters_.moving().positions, casters_.moving().indices);
  for (const TexelRect& r : redrawn.rects()) {
    // A plain clear costs a software renderer less than one with a scissor, which it draws.
    const bool whole = r.area() == long{size_} * size_;
    // The scissor bounds the draws as well as the clear, so a caster reaching past the rectangle
    // leaves its neighbours' texels alone.
    if (whole) glDisable(GL_SCISSOR_TEST);
    else glEnable(GL_SCISSOR_TEST), glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    glClear(GL_DEPTH_BUFFER_BIT);
    Draw(casters_.still(), stillBuffers_, r, gpu, stats);
    Draw(casters_.moving(), movingBuffers_, r, gpu, stats);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  return change_;
}

// Large meshes are drawn as they come up; small ones are gathered as index ranges for one call at
// the end. The order is free, since the depth test keeps the nearest surface.
void ShadowMap::Draw(const ShadowGeometry& geometry, const StreamBuffers& buffers, const TexelRect& within,
                     GpuResources& gpu, RenderStats& stats) {
  counts_.clear();
  offsets_.clear();
  for (const ShadowPiece& piece : geometry.pieces) {
    if (!TexelsOf(piece.box, size_).Overlaps(within)) continue;
    if (const SceneDraw* d = piece.single) {
      const GpuMesh& mesh = gpu.MeshFor(d->mesh);
      program_.Set("uModel", d->model);
      glBindVertexArray(mesh.vertexArray);
      glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
      stats.shadowTriangles += mesh.indexCount / 3;
      ++stats.drawCalls;
      ++stats.shadowCasters;
      continue;
    }
    counts_.push_back(static_cast<GLsizei>(piece.indexCount));
    // With an index buffer bound, GL reads this pointer as a byte offset: firstIndex 300 gives
    // 1200.
    offsets_.push_back(reinterpret_cast<const void*>(static_cast<size_t>(piece.firstIndex) * sizeof(uint32_t)));
    stats.shadowTriangles += static_cast<int>(piece.indexCount / 3);
  }
  if (counts_.empty()) return;
  glBindVertexArray(buffers.vertexArray);
  // Batched positions are already in world space, and a large mesh may have left its own matrix in
  // the uniform.
  program_.Set("uModel", Matrix4::Identity());
  glMultiDrawElements(GL_TRIANGLES, counts_.data(), GL_UNSIGNED_INT, offsets_.data(), static_cast<GLsizei>(counts_.size()));
  ++stats.drawCalls;
  ++stats.shadowCasters;
}

}  // namespace engine
