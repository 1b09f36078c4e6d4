/*
 * Checks the rules a mesh keeps for its index list, normals, bounds and version, then the built-in
 * shapes, then extrusion of an outline through a series of sections. Directions are derived from
 * winding: FaceNormal turns three indices into a vector, and the tests compare it with the way the
 * surface should face. Square feeds both the basic mesh tests and the extrusion ones, where
 * BoundaryEdges supplies the edges that Extrude sweeps. Refused input is recognised by one log
 * entry for each refusal and by data left as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_extrusion.h"
#include "platform/render/primitive_meshes.h"

using namespace engine;

namespace {

// Here t is the position of the triangle's first index, so callers step by 3. The result is not
// normalised: its length is twice the area, and zero means a degenerate triangle. For the first
// triangle of Square, (0,1,0) × (1,1,0) gives (0,0,-1), towards -z.
Vector3 FaceNormal(const Mesh& m, size_t t) {
  const auto& v = m.vertices();
  const auto& i = m.triangles();
  return Vector3::Cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
}

// A unit square in the x-y plane seen from -z: two clockwise triangles.
Mesh Square() {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  m.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m.SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

TEST(MeshTest, TrianglesMustFitTheVertices) {
  Mesh m = Square();
  // Three refusals follow, one log entry each: a count that is not a multiple of 3, an index of 4
  // where 0 to 3 exist, and a negative index.
  const uint64_t mark = Debug::LastSequence();
  EXPECT_FALSE(m.SetTriangles({0, 1}));
  EXPECT_FALSE(m.SetTriangles({0, 1, 4}));
  EXPECT_FALSE(m.SetTriangles({0, -1, 2}));
  EXPECT_EQ(Debug::Since(mark).size(), 3u);
  EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));  // unchanged
}

TEST(MeshTest, NormalsFaceTheSideTheWindingIsClockwiseFrom) {
  Mesh m = Square();
  m.RecalculateNormals();
  for (const Vector3& n : m.normals()) {
    EXPECT_NEAR(n.x, 0, 1e-6f);
    EXPECT_NEAR(n.y, 0, 1e-6f);
    EXPECT_NEAR(n.z, -1, 1e-6f);
  }
  Mesh tiny;
  // With sides of 1e-4 the cross product is only 1e-8 long, so a normalisation that treats such
  // short vectors as zero would fail here.
  tiny.SetVertices({{0, 0, 0}, {0, 1e-4f, 0}, {1e-4f, 0, 0}});
  tiny.SetTriangles({0, 1, 2});
  tiny.RecalculateNormals();
  EXPECT_NEAR(tiny.normals()[0].z, -1, 1e-5f);  // tiny faces still get unit normals
}

TEST(MeshTest, BoundsAndClear) {
  Mesh m;
  m.name = "box";
  // Neither corner of the box is a vertex: the minimum takes y from the second vertex and the rest
  // from the first, so each axis has to be handled by itself.
  m.SetVertices({{-1, 2, 0}, {3, -2, 1}, {0, 0, 5}});
  EXPECT_EQ(m.bounds().min(), Vector3(-1, -2, 0));
  EXPECT_EQ(m.bounds().max(), Vector3(3, 2, 5));
  const uint64_t before = m.version();
  // Clearing counts as a change, so the version rises; the name is not geometry and stays.
  m.Clear();
  EXPECT_GT(m.version(), before);
  EXPECT_EQ(m.vertexCount(), 0);
  EXPECT_TRUE(m.triangles().empty());
  EXPECT_EQ(m.name, "box");
}

// Carries no state of its own; each TEST_P below runs once for every shape listed in the
// instantiation.
class PrimitiveTest : public ::testing::TestWithParam<PrimitiveShape> {};

TEST_P(PrimitiveTest, ClosedConvexOrFlatWithOutwardFaces) {
  const auto mesh = CreatePrimitiveMesh(GetParam());
  ASSERT_NE(mesh, nullptr);
  // An empty index list would let the loop over the triangles pass without checking anything.
  ASSERT_GT(mesh->triangles().size(), 0u);
  EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
  EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
  const auto& v = mesh->vertices();
  const auto& tri = mesh->triangles();
  for (size_t t = 0; t < tri.size(); t += 3) {
    const Vector3 centre = (v[tri[t]] + v[tri[t + 1]] + v[tri[t + 2]]) / 3.0f;
    const Vector3 face = FaceNormal(*mesh, t);
    ASSERT_GT(face.SqrMagnitude(), 0.0f) << "degenerate triangle at " << t;
    // Every shape is centred on the origin, so an outward face points away from it (the quad
    // faces -z, away from a viewer behind it).
    const Vector3 outward = GetParam() == PrimitiveShape::Quad ? Vector3::Back() : centre;
    EXPECT_GT(Vector3::Dot(face, outward), 0.0f) << "triangle " << t << " faces inward";
  }
  // The stored normals must have unit length, unlike the raw cross products above.
  for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(mesh->normals()[i].Magnitude(), 1.0f, 1e-4f);
}

TEST_P(PrimitiveTest, HasTheDocumentedSize) {
  const auto mesh = CreatePrimitiveMesh(GetParam());
  const Vector3 size = mesh->bounds().size();
  // The capsule's height of 2 is that of the whole bounds, rounded ends included. A shape without
  // a case of its own is expected to fill a unit cube.
  const Vector3 expected = [] {
    switch (GetParam()) {
      case PrimitiveShape::Cylinder:
      case PrimitiveShape::Capsule: return Vector3(1, 2, 1);
      case PrimitiveShape::Quad: return Vector3(1, 1, 0);
      default: return Vector3(1, 1, 1);
    }
  }();
  EXPECT_NEAR(size.x, expected.x, 1e-4f);
  EXPECT_NEAR(size.y, expected.y, 1e-4f);
  EXPECT_NEAR(size.z, expected.z, 1e-4f);
  EXPECT_NEAR(mesh->bounds().center.Magnitude(), 0.0f, 1e-4f);
}

// A new shape is tested once it is added to this list; if it does not measure 1x1x1 it also needs
// a case in the size test.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(PrimitiveShape::Cube, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                           PrimitiveShape::Capsule, PrimitiveShape::Quad));

TEST(PrimitivePathTest, ContentPathsNameTheShapes) {
  EXPECT_EQ(PrimitiveFromPath("Builtin/Capsule"), PrimitiveShape::Capsule);
  EXPECT_EQ(PrimitiveFromPath("Builtin/Quad"), PrimitiveShape::Quad);
  // The match is case-sensitive, and the next line shows that the "Builtin/" prefix is required.
  EXPECT_EQ(PrimitiveFromPath("Builtin/cube"), std::nullopt);
  EXPECT_EQ(PrimitiveFromPath("Models/Cube"), std::nullopt);
}

// The triangles 0,1,2 and 0,2,3 use the edge between 0 and 2 in opposite directions, 2-0 and 0-2,
// and still count as sharing it. Removing both leaves 0-1, 1-2, 2-3 and 3-0.
TEST(MeshExtrusionTest, BoundaryEdgesAreTheOnesUsedOnceInTriangleOrder) {
  const Mesh m = Square();
  // The diagonal 0-2 is shared and left out; the rest keep their triangle's direction.
  EXPECT_EQ(MeshExtrusion::BoundaryEdges(m),
            (std::vector<MeshEdge>{{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
  Mesh apart;  // the same square with a second copy of the diagonal's vertices: index, not position, counts
  apart.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}});
  apart.SetTriangles({0, 1, 2, 3, 4, 5});
  // With no index in common, the two triangles keep three edges each, 2 × 3 = 6.
  EXPECT_EQ(MeshExtrusion::BoundaryEdges(apart).size(), 6u);
}

TEST(MeshExtrusionTest, SweepsTheBoundaryAndCapsBothEnds) {
  Mesh m = Square();
  // Taken before the call, because extruding in place overwrites the mesh these edges were found
  // in.
  const auto edges = MeshExtrusion::BoundaryEdges(m);
  const std::vector<Matrix4> sections = {Matrix4::Identity(),
                                         Matrix4::TRS({0, 0, 2}, Quaternion::Identity(), Vector3::One())};
  MeshExtrusion::Extrude(m, m, sections, edges);  // in place

  EXPECT_EQ(m.name, "extruded");
  // 4 edges × 2 vertices × 2 sections, then 4 + 4 cap vertices.
  ASSERT_EQ(m.vertexCount(), 16 + 8);
  // Two triangles for each of the 4 side quads and two for each cap make 12 triangles, or 36
  // indices.
  ASSERT_EQ(m.triangles().size(), (4 * 2 + 2 + 2) * 3u);
  // Section 1, edge 0 is (0,0)-(0,1) moved to z = 2, with v = 1 and the source u.
  EXPECT_EQ(m.vertices()[8], Vector3(0, 0, 2));
  EXPECT_EQ(m.vertices()[9], Vector3(0, 1, 2));
  EXPECT_EQ(m.uv()[9], Vector2(0, 1));
  EXPECT_EQ(m.uv()[2], Vector2(0, 0));  // section 0: v = 0
  // The caps have vertices of their own, 16 to 19 in front and 20 to 23 behind, in the order of
  // the source's vertices.
  EXPECT_EQ(m.vertices()[16], Vector3(0, 0, 0));  // front cap
  EXPECT_EQ(m.vertices()[20], Vector3(0, 0, 2));  // back cap
  EXPECT_EQ(m.uv()[22], Vector2(1, 1));           // cap coordinates are the source's
  // First side quad, then the caps: front keeps its winding rotated, back is reversed.
  const std::vector<int>& t = m.triangles();
  // A section holds 4 × 2 = 8 side vertices, so edge 0 uses 0 and 1 in the first section and 8 and
  // 9 in the second.
  EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 6), (std::vector<int>{0, 8, 1, 8, 9, 1}));
  // The sides fill the first 4 × 6 = 24 indices. Source triangle 0,1,2 becomes 17,18,16 in front,
  // the same winding, and 20,22,21 behind, six indices further on.
  EXPECT_EQ(std::vector<int>(t.begin() + 24, t.begin() + 27), (std::vector<int>{17, 18, 16}));
  EXPECT_EQ(std::vector<int>(t.begin() + 30, t.begin() + 33), (std::vector<int>{20, 22, 21}));
  // A closed box: every face points away from its centre (0.5, 0.5, 1).
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vector3 centre = (m.vertices()[t[i]] + m.vertices()[t[i + 1]] + m.vertices()[t[i + 2]]) / 3.0f;
    EXPECT_GT(Vector3::Dot(FaceNormal(m, i), centre - Vector3(0.5f, 0.5f, 1)), 0.0f) << "triangle " << i;
  }
  EXPECT_EQ(m.normals().size(), 24u);
}

TEST(MeshExtrusionTest, WithoutTextureCoordinatesOrSectionsOrValidEdges) {
  Mesh flat;
  flat.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  flat.SetTriangles({0, 1, 2});
  Mesh out;
  const std::vector<Matrix4> two = {Matrix4::Identity(), Matrix4::Identity()};
  MeshExtrusion::Extrude(flat, out, two, MeshExtrusion::BoundaryEdges(flat));
  // 3 edges × 2 vertices × 2 sections, plus 3 vertices for each of the two caps, makes 18.
  EXPECT_EQ(out.vertexCount(), 3 * 2 * 2 + 6);
  EXPECT_TRUE(out.uv().empty());

  // Its four vertices differ in number from the three of the source, so a refused call that wrote
  // its output anyway would show. One section gives nothing to sweep between, and vertex 9 does
  // not exist in the source.
  Mesh untouched = Square();
  const uint64_t mark = Debug::LastSequence();
  MeshExtrusion::Extrude(flat, untouched, {Matrix4::Identity()}, MeshExtrusion::BoundaryEdges(flat));
  MeshExtrusion::Extrude(flat, untouched, two, {{0, 9}});
  EXPECT_EQ(Debug::Since(mark).size(), 2u);
  EXPECT_EQ(untouched.vertexCount(), 4);
}

}  // namespace
