/*
 * Stores the buffers of a mesh and derives its normals and bounds. Each setter replaces one buffer
 * and raises the version; setting vertices also refreshes the bounds, but normals are recomputed
 * only on request. Triangles are checked against the vertices present at that moment, so vertices
 * go in first, then triangles, then RecalculateNormals.
 */
#include "platform/render/mesh.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/strings.h"

namespace engine {

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
  vertices_.assign(vertices.begin(), vertices.end());
  RecalculateBounds();
  ++version_;
}

void Mesh::SetVertices(std::vector<Vector3>&& vertices) {
  // Takes over the caller's buffer, and with it that buffer's capacity, in place of the old one.
  vertices_ = std::move(vertices);
  RecalculateBounds();
  ++version_;
}

void Mesh::SetNormals(const std::vector<Vector3>& normals) {
  normals_.assign(normals.begin(), normals.end());
  ++version_;
}

void Mesh::SetNormals(std::vector<Vector3>&& normals) {
  normals_ = std::move(normals);
  ++version_;
}

void Mesh::SetUV(const std::vector<Vector2>& uv) {
  uv_.assign(uv.begin(), uv.end());
  ++version_;
}

void Mesh::SetUV(std::vector<Vector2>&& uv) {
  uv_ = std::move(uv);
  ++version_;
}

// Looks only at the current vertices. Later calls to SetVertices do not check again, so a smaller
// set needs new triangles before RecalculateNormals, which indexes without checks.
bool Mesh::ValidTriangles(const std::vector<int>& triangles) const {
  if (triangles.size() % 3 != 0) {
    Debug::LogError(Concat("mesh \"", name, "\": ", triangles.size(), " triangle indices are not a multiple of 3"));
    return false;
  }
  const int n = vertexCount();
  for (int index : triangles)
    if (index < 0 || index >= n) {
      Debug::LogError(Concat("mesh \"", name, "\": triangle index ", index, " is outside the ", n, " vertices"));
      return false;
    }
  return true;
}

bool Mesh::SetTriangles(const std::vector<int>& triangles) {
  // A refusal returns before the version is raised, so an unchanged mesh does not look changed.
  if (!ValidTriangles(triangles)) return false;
  triangles_.assign(triangles.begin(), triangles.end());
  ++version_;
  return true;
}

bool Mesh::SetTriangles(std::vector<int>&& triangles) {
  if (!ValidTriangles(triangles)) return false;
  triangles_ = std::move(triangles);
  ++version_;
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  triangles_.clear();
  bounds_ = {};
  ++version_;
}

void Mesh::RecalculateNormals() {
  // Gives one normal per vertex whatever was there before; a vertex that no triangle uses ends at
  // zero.
  normals_.assign(vertices_.size(), Vector3::Zero());
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Not normalised: larger faces weigh more.
    const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals_[a] += face;
    normals_[b] += face;
    normals_[c] += face;
  }
  // Not Vector3::Normalized: its cut-off would zero the normals of very small meshes.
  for (Vector3& n : normals_) {
    const float m = n.Magnitude();
    // The sum is zero when a vertex has only faces without area or its faces cancel out; the test
    // avoids dividing by zero.
    n = m > 0 ? n / m : Vector3::Zero();
  }
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex, because starting from zero would stretch the box to the origin.
  // With x from 2 to 6 the centre is 4 and the extent 2.
  Vector3 lo = vertices_.front(), hi = vertices_.front();
  for (const Vector3& v : vertices_) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

}  // namespace engine
