#pragma once
// Geometry built on the CPU each frame (route lines, sprites, particles): world-space vertices
// with their colour, in indexed triangles. Triangles face either way; the renderer draws them
// without culling.
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace engine {

struct DrawVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Color color;
};

struct GeometryBuffer {
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  uint32_t nextIndex() const { return static_cast<uint32_t>(vertices.size()); }
  // A quad from four corners in order round its edge.
  void AddQuad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d) {
    const uint32_t i = nextIndex();
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

}  // namespace engine
