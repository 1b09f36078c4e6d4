/*
 * Sweeps a mesh along a series of transforms to make a solid. BoundaryEdges finds the outline of
 * the source, and Extrude takes such edges, builds one strip of wall per edge between neighbouring
 * sections and closes the ends with two copies of the source. The result is gathered in local
 * buffers and handed to the target at the end, so a refused call leaves the target as it was.
 */
#include "platform/render/mesh_extrusion.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/log.h"

namespace engine::MeshExtrusion {

// An edge used by exactly one triangle is on the outline. For triangles 0 1 2 and 0 2 3 the edge
// between 0 and 2 is used twice and drops out, leaving 0-1, 1-2, 2-3 and 3-0.
std::vector<MeshEdge> BoundaryEdges(const Mesh& mesh) {
  struct Use {
    MeshEdge first;  // as the first triangle that uses it ordered it
    int count = 0;
    size_t order = 0;
  };
  std::unordered_map<uint64_t, Use> uses;
  const std::vector<int>& tris = mesh.triangles();
  size_t order = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      // The remainder wraps the third edge from the last corner back to the first.
      const int a = tris[i + k], b = tris[i + (k + 1) % 3];
      // The smaller index goes into the upper half, so 2-5 and 5-2 share one key. The direction is
      // kept in `first`, since the winding of the walls depends on it.
      const uint64_t key = (static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint32_t>(std::max(a, b));
      Use& use = uses[key];
      if (use.count++ == 0) {
        use.first = {a, b};
        use.order = order++;
      }
    }
  std::vector<std::pair<size_t, MeshEdge>> found;
  for (const auto& [key, use] : uses)
    if (use.count == 1) found.emplace_back(use.order, use.first);
  // The map iterates in no fixed order; sorting by first use makes the result follow the triangle
  // list.
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<MeshEdge> edges;
  edges.reserve(found.size());
  for (const auto& [o, e] : found) edges.push_back(e);
  return edges;
}

void Extrude(const Mesh& source, Mesh& target, const std::vector<Matrix4>& sections,
             const std::vector<MeshEdge>& edges) {
  // One section would give no walls and make the division for `v` below a division by zero.
  if (sections.size() < 2) {
    Debug::LogError("mesh extrusion needs at least two sections");
    return;
  }
  const std::vector<Vector3>& srcVertices = source.vertices();
  const bool hasUV = source.uv().size() == srcVertices.size() && !srcVertices.empty();
  const std::vector<Vector2>& srcUV = source.uv();
  const std::vector<int>& srcTris = source.triangles();
  const int vertexCount = static_cast<int>(srcVertices.size());
  const int edgeCount = static_cast<int>(edges.size());
  const int sectionCount = static_cast<int>(sections.size());
  for (const MeshEdge& e : edges)
    if (e.v0 < 0 || e.v1 < 0 || e.v0 >= vertexCount || e.v1 >= vertexCount) {
      Debug::LogError("mesh extrusion: an edge refers to a vertex the mesh does not have");
      return;
    }

  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
  vertices.reserve(static_cast<size_t>(sectionCount * edgeCount * 2 + vertexCount * 2));
  triangles.reserve(static_cast<size_t>((sectionCount - 1) * edgeCount * 6) + srcTris.size() * 2);

  for (int s = 0; s < sectionCount; ++s) {
    const float v = static_cast<float>(s) / static_cast<float>(sectionCount - 1);
    for (const MeshEdge& e : edges)
      for (int corner : {e.v0, e.v1}) {
        vertices.push_back(sections[s].MultiplyPoint3x4(srcVertices[corner]));
        if (hasUV) uv.emplace_back(srcUV[corner].x, v);
      }
  }
  // The caps have their own vertices too, so that their normals do not blend with those of the
  // walls.
  const int frontCap = static_cast<int>(vertices.size());
  for (const Matrix4* m : {&sections.front(), &sections.back()})
    for (int i = 0; i < vertexCount; ++i) {
      vertices.push_back(m->MultiplyPoint3x4(srcVertices[i]));
      if (hasUV) uv.push_back(srcUV[i]);
    }
  const int backCap = frontCap + vertexCount;

  for (int s = 0; s + 1 < sectionCount; ++s)
    for (int e = 0; e < edgeCount; ++e) {
      // Each section holds two vertices per edge. With 4 edges, s = 1 and e = 2 give a0 = 12 and
      // a1 = 13, and b0 = 20 and b1 = 21 in the next section.
      const int a0 = (s * edgeCount + e) * 2, a1 = a0 + 1;
      const int b0 = ((s + 1) * edgeCount + e) * 2, b1 = b0 + 1;
      triangles.insert(triangles.end(), {a0, b0, a1, b0, b1, a1});
    }
  for (size_t i = 0; i + 2 < srcTris.size(); i += 3) {
    const int a = srcTris[i], b = srcTris[i + 1], c = srcTris[i + 2];
    // b, c, a is only a rotation of a, b, c, so the front cap keeps the winding of the source.
    triangles.insert(triangles.end(), {frontCap + b, frontCap + c, frontCap + a});
  }
  for (size_t i = 0; i + 2 < srcTris.size(); i += 3) {
    const int a = srcTris[i], b = srcTris[i + 1], c = srcTris[i + 2];
    // Swapping two corners reverses the winding, so this cap faces the opposite way to the front
    // one.
    triangles.insert(triangles.end(), {backCap + a, backCap + c, backCap + b});
  }

  // Order matters: clearing drops old texture coordinates that a source without them would not
  // replace, SetTriangles checks against the new vertices, and the normals need both.
  target.Clear();
  target.SetVertices(std::move(vertices));
  if (hasUV) target.SetUV(std::move(uv));
  target.SetTriangles(std::move(triangles));
  target.name = "extruded";
  target.RecalculateNormals();
}

}  // namespace engine::MeshExtrusion
