/*
 * Checks how BatchFrame() turns a frame's list of draws into fewer batches. Small meshes are
 * copied into one shared buffer in world space, with the material colour written into their
 * vertices, and neighbours that look alike become one draw; larger meshes keep a batch of their
 * own. Opaque draws may be regrouped, while transparent ones must keep their order. Each test
 * fills `frame`, batches it with the same camera and inspects `out`.
 */
#include "platform/backend/sdl/draw_batches.h"

#include <gtest/gtest.h>

#include "platform/render/primitive_meshes.h"

using namespace engine;

namespace {

// Runs clockwise seen from -z, in agreement with its normals; the winding test below depends on
// that.
std::shared_ptr<Mesh> Triangle() {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  m->SetUV({{0, 0}, {0, 1}, {1, 0}});
  m->SetTriangles({0, 1, 2});
  return m;
}

// One vertex over the limit for batching, with a single triangle, so it is the vertex count that
// makes it draw alone.
std::shared_ptr<Mesh> Big() {
  auto m = std::make_shared<Mesh>();
  std::vector<Vector3> v(kBatchedMeshVertices + 1);
  // The remainders keep all points within a few units, so the mesh stays in front of the camera.
  for (size_t i = 0; i < v.size(); ++i) v[i] = {static_cast<float>(i % 7), static_cast<float>(i % 5), 0};
  m->SetVertices(v);
  m->SetTriangles({0, 1, 2});
  return m;
}

class DrawBatchesTest : public ::testing::Test {
 protected:
  // Keeps only the address of the material, which must therefore outlive the call to BatchFrame().
  SceneDraw MeshDraw(std::shared_ptr<Mesh> mesh, const Material& material, Vector3 at = {}) {
    SceneDraw d;
    d.mesh = std::move(mesh);
    // Reads from d.mesh because the parameter has just been moved from.
    d.indexCount = static_cast<uint32_t>(d.mesh->triangles().size());
    d.model = Matrix4::TRS(at, Quaternion::Identity(), {1, 1, 1});
    d.material = &material;
    d.castShadows = true;
    return d;
  }
  // Camera at the origin looking along +z; everything in front of it is visible.
  Matrix4 View() const { return Matrix4::Perspective(60, 1, 0.1f, 100); }

  Material red, blue;
  FrameDraws frame;
  BatchedFrame out;
  void SetUp() override {
    red.color = {1, 0, 0, 1};
    blue.color = {0, 0, 1, 1};
  }
};

TEST_F(DrawBatchesTest, AlikeSmallMeshesShareOneDrawInWorldSpaceWithTheirColours) {
  frame.opaque.push_back(MeshDraw(Triangle(), red, {0, 0, 5}));
  frame.opaque.push_back(MeshDraw(Triangle(), blue, {1, 0, 5}));
  BatchFrame(frame, View(), out);
  // Red and blue still share a draw, because the colour travels in the vertices and not in the
  // batch's state.
  ASSERT_EQ(out.opaque.size(), 1u);
  EXPECT_EQ(out.opaque[0].indexCount, 6u);
  ASSERT_EQ(out.geometry.vertices.size(), 6u);
  EXPECT_EQ(out.geometry.vertices[0].color, red.color);
  EXPECT_EQ(out.geometry.vertices[3].color, blue.color);
  // The last corner is at x = 1 in the mesh, and the draw moves it by another 1.
  EXPECT_FLOAT_EQ(out.geometry.vertices[5].position.x, 2);
  EXPECT_FLOAT_EQ(out.geometry.vertices[5].position.z, 5);
}

TEST_F(DrawBatchesTest, DifferentLooksSplitAndLargeMeshesDrawAlone) {
  frame.opaque.push_back(MeshDraw(Triangle(), red, {0, 0, 5}));
  SceneDraw unlit = MeshDraw(Triangle(), red, {0, 0, 5});
  unlit.lit = false;
  frame.opaque.push_back(unlit);
  // Matches the first draw but comes after the unlit one, so the two can only join if opaque draws
  // are regrouped.
  frame.opaque.push_back(MeshDraw(Triangle(), red, {1, 0, 5}));
  frame.opaque.push_back(MeshDraw(Big(), red, {0, 0, 5}));
  BatchFrame(frame, View(), out);
  ASSERT_EQ(out.opaque.size(), 3u);
  int singles = 0, triangles = 0;
  for (const DrawBatch& b : out.opaque) {
    if (b.single) ++singles;
    else triangles += static_cast<int>(b.indexCount / 3);
  }
  EXPECT_EQ(singles, 1);
  EXPECT_EQ(triangles, 3);  // the two lit ones joined, the unlit one apart
}

TEST_F(DrawBatchesTest, ScaleKeepsNormalsAndMirrorsKeepTheirFront) {
  SceneDraw stretched = MeshDraw(Triangle(), red, {0, 0, 5});
  stretched.model = Matrix4::TRS({0, 0, 5}, Quaternion::Identity(), {4, 1, 1});
  frame.opaque.push_back(stretched);
  SceneDraw mirrored = MeshDraw(Triangle(), red, {0, 0, 5});
  // A negative scale on one axis reverses the winding, so the batch has to turn the triangle's
  // indices round, or its front would be culled as a back face.
  mirrored.model = Matrix4::TRS({0, 0, 5}, Quaternion::Identity(), {-1, 1, 1});
  frame.opaque.push_back(mirrored);
  BatchFrame(frame, View(), out);
  const auto& v = out.geometry.vertices;
  const auto& i = out.geometry.indices;
  ASSERT_EQ(i.size(), 6u);
  EXPECT_NEAR(v[0].normal.z, -1, 1e-5f);
  // The fourfold scale along x must not leak into the normal's length, which lighting expects to
  // be 1.
  EXPECT_NEAR(v[0].normal.Magnitude(), 1, 1e-5f);
  // Both triangles still run clockwise seen from -z: their normal by the winding points at -z.
  for (int t = 0; t < 2; ++t) {
    const Vector3 a = v[i[t * 3]].position, b = v[i[t * 3 + 1]].position, c = v[i[t * 3 + 2]].position;
    EXPECT_LT(Vector3::Cross(b - a, c - a).z, 0) << "triangle " << t;
  }
}

TEST_F(DrawBatchesTest, OutOfViewIsLeftOutAndTransparentKeepsItsOrder) {
  frame.opaque.push_back(MeshDraw(Triangle(), red, {0, 0, -5}));  // behind the camera
  Material glass;
  glass.blend = MaterialBlend::Transparent;
  Material glow;
  glow.blend = MaterialBlend::Additive;
  // Listed from far to near, as blending needs. The two glass draws look alike, but joining them
  // would move one across the glow between them and change the picture.
  frame.transparent.push_back(MeshDraw(Triangle(), glass, {0, 0, 9}));
  frame.transparent.push_back(MeshDraw(Triangle(), glow, {0, 0, 8}));
  frame.transparent.push_back(MeshDraw(Triangle(), glass, {0, 0, 7}));
  BatchFrame(frame, View(), out);
  EXPECT_TRUE(out.opaque.empty());
  ASSERT_EQ(out.transparent.size(), 3u);  // not joined across the additive one
  EXPECT_EQ(out.transparent[1].state.blend, MaterialBlend::Additive);
  // The shared index buffer follows the drawing order too.
  EXPECT_LT(out.transparent[0].firstIndex, out.transparent[2].firstIndex);
}

TEST_F(DrawBatchesTest, BuiltGeometryIsTintedByItsMaterial) {
  frame.geometry.AddQuad({{0, 0, 5}, {}, {}, {1, 1, 1, 0.5f}}, {{1, 0, 5}, {}, {}, {1, 1, 1, 0.5f}},
                         {{1, 1, 5}, {}, {}, {1, 1, 1, 0.5f}}, {{0, 1, 5}, {}, {}, {1, 1, 1, 0.5f}});
  // A draw without a mesh takes its indices from the frame's own geometry, here the two triangles
  // of the quad.
  SceneDraw line;
  line.indexCount = 6;
  line.material = &blue;
  line.cullBackFaces = false;
  frame.transparent.push_back(line);
  BatchFrame(frame, View(), out);
  ASSERT_EQ(out.geometry.vertices.size(), 4u);
  // Vertex colour times material colour: (1, 1, 1, 0.5) by (0, 0, 1, 1) turns blue and keeps the
  // vertex's half opacity.
  EXPECT_EQ(out.geometry.vertices[0].color, (Color{0, 0, 1, 0.5f}));
  EXPECT_FALSE(out.transparent[0].state.repeatTexture);
}

}  // namespace
