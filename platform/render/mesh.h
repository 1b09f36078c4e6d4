#pragma once
// Mesh: triangles over vertices with optional normals and texture coordinates.
//
// Winding: a triangle is seen from its front when its corners run clockwise, so its normal is
// Cross(b - a, c - a) (left-handed space). Normals and texture coordinates are used only when
// there is one per vertex. Setters copy into buffers that keep their capacity, so rebuilding a
// mesh of unchanged size every frame does not allocate.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/math/vector.h"

namespace engine {

// Axis-aligned box given by its centre and half sizes.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
};

class Mesh : public Asset {
 public:
  static constexpr const char* kAssetType = "mesh";

  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Also recomputes the bounds.
  void SetVertices(const std::vector<Vector3>& vertices);
  void SetNormals(const std::vector<Vector3>& normals);
  void SetUV(const std::vector<Vector2>& uv);
  // Indices in threes into the vertices. Refused (logged, mesh unchanged) when the count is not
  // a multiple of 3 or an index is outside the vertices.
  bool SetTriangles(const std::vector<int>& triangles);
  // Moving forms for meshes built from scratch.
  void SetVertices(std::vector<Vector3>&& vertices);
  void SetNormals(std::vector<Vector3>&& normals);
  void SetUV(std::vector<Vector2>&& uv);
  bool SetTriangles(std::vector<int>&& triangles);

  // Empties every buffer (the name stays).
  void Clear();
  // Per-vertex normals from the triangles, each the area-weighted mean of its faces' normals.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  // Grows with every change, so a renderer knows when to upload again.
  uint64_t version() const { return version_; }

 private:
  bool ValidTriangles(const std::vector<int>& triangles) const;

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
  Bounds bounds_;
  uint64_t version_ = 1;
};

}  // namespace engine
