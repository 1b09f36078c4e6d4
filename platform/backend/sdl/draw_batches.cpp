/*
 * Turns a frame's draws into batches in one pass. BatchFrame drops the meshes outside the view,
 * sorts the opaque draws so that alike ones meet, and hands each to Add. Add copies small meshes
 * and built geometry to the end of one shared buffer, then extends the last batch or starts
 * another. Batches and pieces hold index ranges into that buffer and pointers to the frame's own
 * SceneDraws, so the FrameDraws must stay alive and unmoved while the BatchedFrame is used.
 */
#include "platform/backend/sdl/draw_batches.h"

#include <algorithm>
#include <tuple>

#include "platform/backend/sdl/visibility.h"

namespace engine {
namespace {

bool IsSmall(const SceneDraw& d) { return d.mesh && d.mesh->vertexCount() <= kBatchedMeshVertices; }

// Filled by position, so the order here must follow the fields of DrawState.
DrawState StateOf(const SceneDraw& d) {
  return {d.texture, d.mesh != nullptr, d.roundDot, d.lit, d.receiveShadows, d.cullBackFaces, d.onSurface,
          d.material->blend};
}

void AppendMesh(const SceneDraw& d, GeometryBuffer& out) {
  const Mesh& mesh = *d.mesh;
  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uv = mesh.uv();
  const bool hasNormals = normals.size() == positions.size();
  const bool hasUv = uv.size() == positions.size();
  const Matrix4 inverse = d.model.Inverse();
  const Color color = d.material->color;
  const uint32_t base = out.nextIndex();
  for (size_t i = 0; i < positions.size(); ++i) {
    Vector3 normal = Vector3::Up();
    if (hasNormals) {  // by the inverse transpose, so scaled objects keep their normals
      const Vector3& n = normals[i];
      normal = Vector3{inverse.m[0][0] * n.x + inverse.m[0][1] * n.y + inverse.m[0][2] * n.z,
                       inverse.m[1][0] * n.x + inverse.m[1][1] * n.y + inverse.m[1][2] * n.z,
                       inverse.m[2][0] * n.x + inverse.m[2][1] * n.y + inverse.m[2][2] * n.z}
                   .Normalized();
    }
    const Vector2 t = hasUv ? uv[i] : Vector2{};
    // uvTransform holds the scale in x and y and the offset in z and w: 0.5 with scale 2 and
    // offset 0.25 gives 1.25.
    out.vertices.push_back({d.model.MultiplyPoint3x4(positions[i]), normal,
                            {t.x * d.uvTransform.x + d.uvTransform.z, t.y * d.uvTransform.y + d.uvTransform.w}, color});
  }
  AppendTriangles(mesh.triangles(), base, Mirrors(d.model), out.indices);
}

// A range of the frame's built geometry, tinted by its material.
void AppendBuilt(const SceneDraw& d, const GeometryBuffer& frame, GeometryBuffer& out) {
  const Color tint = d.material->color;
  const uint32_t base = out.nextIndex();
  // The span from the lowest to the highest index used is copied whole. Indices 10, 11, 12, 10,
  // 12, 13 copy vertices 10 to 13, and with base 100 index 12 becomes 102. With no indices, lowest
  // stays above highest and nothing is copied.
  uint32_t lowest = UINT32_MAX, highest = 0;
  for (uint32_t i = d.firstIndex; i < d.firstIndex + d.indexCount; ++i) {
    lowest = std::min(lowest, frame.indices[i]);
    highest = std::max(highest, frame.indices[i]);
  }
  for (uint32_t v = lowest; v <= highest; ++v) {
    DrawVertex vertex = frame.vertices[v];
    vertex.color = vertex.color * tint;
    out.vertices.push_back(vertex);
  }
  for (uint32_t i = d.firstIndex; i < d.firstIndex + d.indexCount; ++i) out.indices.push_back(base + frame.indices[i] - lowest);
}

// Appends `d` to the last batch when it is drawn alike, else starts a batch.
void Add(const SceneDraw& d, const FrameDraws& frame, BatchedFrame& out, std::vector<DrawBatch>& batches) {
  // A large mesh adds no geometry and no piece. Its vertices stay in object space, so the
  // mirroring is noted for the draw instead of being worked into the indices.
  if (d.mesh && !IsSmall(d)) {
    batches.push_back({StateOf(d), 0, 0, &d, Mirrors(d.model)});
    return;
  }
  const DrawState state = StateOf(d);
  const uint32_t first = static_cast<uint32_t>(out.geometry.indices.size());
  if (d.mesh) AppendMesh(d, out.geometry);
  else AppendBuilt(d, frame.geometry, out.geometry);
  const uint32_t count = static_cast<uint32_t>(out.geometry.indices.size()) - first;
  // Extending the count is enough because indices are only ever appended: the last joined batch
  // ends just where this draw's triangles begin. A large mesh in between ends the run, which keeps
  // the drawing order.
  if (batches.empty() || batches.back().single || !(batches.back().state == state)) {
    const uint32_t firstPiece = static_cast<uint32_t>(out.pieces.size());
    batches.push_back({state, first, 0, nullptr, false, firstPiece, 0});
  }
  batches.back().indexCount += count;
  ++batches.back().pieceCount;
  out.pieces.push_back({first, count, &d});
}

}  // namespace

// The sign of the upper 3 x 3 determinant decides. Scale (-1, 1, 1) gives -1 and mirrors; (-1, -1,
// 1) gives 1 and is a mere rotation; a zero scale counts as not mirrored.
bool Mirrors(const Matrix4& m) {
  const float determinant = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
                            m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
                            m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
  return determinant < 0;
}

void AppendTriangles(const std::vector<int>& triangles, uint32_t base, bool mirrored, std::vector<uint32_t>& out) {
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const uint32_t a = base + static_cast<uint32_t>(triangles[t]);
    const uint32_t b = base + static_cast<uint32_t>(triangles[t + 1]);
    const uint32_t c = base + static_cast<uint32_t>(triangles[t + 2]);
    if (mirrored) out.insert(out.end(), {a, c, b});
    else out.insert(out.end(), {a, b, c});
  }
}

void BatchedFrame::Clear() {
  geometry.Clear();
  opaque.clear();
  transparent.clear();
  pieces.clear();
}

void BatchFrame(const FrameDraws& frame, const Matrix4& viewProjection, BatchedFrame& out) {
  out.Clear();
  // Only meshes are tested; built geometry is kept wherever it lies.
  const auto visible = [&](const SceneDraw& d) {
    return !d.mesh || !BoundsOutsideView(d.mesh->bounds(), viewProjection * d.model);
  };

  std::vector<const SceneDraw*> opaque;
  for (const SceneDraw& d : frame.opaque)
    if (visible(d)) opaque.push_back(&d);
  // Alike draws next to each other: by texture, then by the switches.
  const auto key = [](const SceneDraw* d) {
    // Size comes last, so among draws otherwise alike the large meshes follow the small ones and
    // don't split their run.
    return std::make_tuple(d->texture.get(), d->mesh != nullptr, d->lit, d->receiveShadows, d->cullBackFaces,
                           d->onSurface, d->roundDot, !IsSmall(*d));
  };
  std::stable_sort(opaque.begin(), opaque.end(), [&](const SceneDraw* a, const SceneDraw* b) { return key(a) < key(b); });
  for (const SceneDraw* d : opaque) Add(*d, frame, out, out.opaque);
  for (const SceneDraw& d : frame.transparent)
    if (visible(d)) Add(d, frame, out, out.transparent);
}

}  // namespace engine
