#pragma once
// Extrusion of a flat mesh along a list of transforms: the mesh's boundary is swept through each
// transform in turn into side walls, and the mesh itself closes both ends.
#include <vector>

#include "platform/math/matrix4.h"
#include "platform/render/mesh.h"

namespace engine {

// An edge used by a single triangle, in that triangle's vertex order.
struct MeshEdge {
  int v0 = 0, v1 = 0;
  bool operator==(const MeshEdge&) const = default;
};

namespace MeshExtrusion {

// The edges of the mesh used by exactly one triangle (edges are told apart by vertex index, not
// by position), in the order the triangles first use them.
std::vector<MeshEdge> BoundaryEdges(const Mesh& mesh);

// Replaces `target` (which may be `source` itself) with the extrusion of `source` through
// `sections` (at least two). Vertices, in order: for each section and each edge, the edge's two
// vertices through that section, with texture coordinate (u of the source vertex, v = section
// index / (sections - 1)); then a front cap (the source through the first section) and a back
// cap (through the last), with the source's texture coordinates. Triangles: for each pair of
// consecutive sections and each edge (a0, a1 on the first ring, b0, b1 on the next),
// (a0, b0, a1) and (b0, b1, a1); then the front cap with each source triangle (a, b, c) as
// (b, c, a), and the back cap as (a, c, b), facing the other way. The target is named
// "extruded" and its normals are recalculated. A source without texture coordinates gives a
// target without them.
void Extrude(const Mesh& source, Mesh& target, const std::vector<Matrix4>& sections,
             const std::vector<MeshEdge>& edges);

}  // namespace MeshExtrusion
}  // namespace engine
