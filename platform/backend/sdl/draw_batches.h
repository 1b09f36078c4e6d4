#pragma once
// Batching: the frame's draws regrouped into few draw calls. Small meshes are moved into world
// space on the CPU, with their material's colour and texture placement baked into the vertices,
// and joined with the lines, sprites and particles of the frame wherever they are drawn alike;
// a software renderer spends more per draw call than on a few thousand vertices. Meshes with
// many vertices keep their own GPU buffers and draw one by one. Things wholly outside the view
// are left out.
//
// Opaque draws may be reordered; transparent ones keep their order and join only neighbours.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/sdl/render_queue.h"

namespace engine {

// Above this many vertices a mesh is drawn from its own buffers.
inline constexpr int kBatchedMeshVertices = 2048;

// How a run of triangles is drawn.
struct DrawState {
  std::shared_ptr<Texture> texture;
  bool repeatTexture = false;  // meshes tile their textures; pictures are clamped
  bool roundDot = false;
  bool lit = true;
  bool receiveShadows = true;
  bool cullBackFaces = true;
  bool onSurface = false;
  MaterialBlend blend = MaterialBlend::Opaque;

  bool operator==(const DrawState&) const = default;
};

struct DrawBatch {
  DrawState state;
  uint32_t firstIndex = 0;  // into BatchedFrame::geometry
  uint32_t indexCount = 0;
  const SceneDraw* single = nullptr;  // a large mesh, drawn with its own matrix and material
  bool mirrored = false;              // its matrix turns it inside out (negative scale)
};

struct BatchedFrame {
  GeometryBuffer geometry;  // world space, material colours baked in
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> transparent;
  // What casts shadows: small meshes as world-space triangles, large ones by their draw.
  std::vector<Vector3> shadowPositions;
  std::vector<uint32_t> shadowIndices;
  std::vector<const SceneDraw*> shadowSingles;

  void Clear();
};

// What the shadow map last showed, so that a map whose casters and view have not changed since
// (a lot where nothing moves) is not drawn again.
class ShadowSnapshot {
 public:
  // True when the frame's casters and the view are those recorded last; otherwise records them.
  bool Unchanged(const BatchedFrame& frame, const Matrix4& shadowViewProjection);
  void Forget() { valid_ = false; }

 private:
  struct Single {
    const Mesh* mesh;
    uint64_t version;
    Matrix4 model;
  };
  bool valid_ = false;
  Matrix4 view_;
  std::vector<Vector3> positions_;
  std::vector<uint32_t> indices_;
  std::vector<Single> singles_;
};

// `shadowViewProjection` is null when no shadow map is drawn this frame.
void BatchFrame(const FrameDraws& frame, const Matrix4& viewProjection, const Matrix4* shadowViewProjection,
                BatchedFrame& out);

}  // namespace engine
