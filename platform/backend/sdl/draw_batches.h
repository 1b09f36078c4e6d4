#pragma once
// Batching: the frame's draws regrouped into few draw calls. Small meshes are moved into world
// space on the CPU, with their material's colour and texture placement baked into the vertices,
// and joined with the lines, sprites and particles of the frame wherever they are drawn alike;
// a software renderer spends more per draw call than on a few thousand vertices. Meshes with
// many vertices keep their own GPU buffers and draw one by one. Things wholly outside the view
// are left out.
//
// Opaque draws may be reordered; transparent ones keep their order and join only neighbours.
// The shadow map's casters are gathered apart (shadow_casters.h).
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
  uint32_t firstPiece = 0, pieceCount = 0;  // its draws, in BatchedFrame::pieces
};

// One draw's triangles within a joined batch, so that a part of the picture can be drawn again
// from the draws that reach into it alone.
struct BatchPiece {
  uint32_t firstIndex = 0, indexCount = 0;
  const SceneDraw* draw = nullptr;
};

struct BatchedFrame {
  GeometryBuffer geometry;  // world space, material colours baked in
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> transparent;
  std::vector<BatchPiece> pieces;
  void Clear();
};

void BatchFrame(const FrameDraws& frame, const Matrix4& viewProjection, BatchedFrame& out);

// Indices of a mesh's triangles from `base`, in the other order when its matrix mirrors it, so
// that they still face out.
void AppendTriangles(const std::vector<int>& triangles, uint32_t base, bool mirrored, std::vector<uint32_t>& out);
// Whether the matrix turns what it moves inside out (a negative scale).
bool Mirrors(const Matrix4& m);

}  // namespace engine
