/*
 * Pins down the geometry of the rounded slab and of the generator that puts such a slab in place
 * of a box. UpdateMesh first fills flat buffers, with a centre vertex followed by the corner arcs,
 * and then extrudes them into the mesh it returns. Tests set the public fields, call UpdateMesh
 * and compare either stage with numbers worked out by hand. A few let the component run in a live
 * scene instead, where its first frame builds the mesh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/clone.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/ground_mesh_generator.h"
#include "presentation/rounded_quad_mesh.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// The values are block numbers in the vertex buffer, so their order has to match the order in
// which the arcs are written.
enum Corner { kTopLeft, kTopRight, kBottomRight, kBottomLeft };

class RoundedQuadMeshTest : public EngineTest {
 protected:
  // A slab in the asset scene: it never runs by itself, so each test builds it when it wants.
  RoundedQuadMesh* Slab() {
    // Fields can thus be set after AddComponent without a frame building the mesh first.
    return GameObject::Create("slab", &engine.scenes().AssetScene())->AddComponent<RoundedQuadMesh>();
  }
  // Vertex 0 is the centre, and each corner then takes n vertices. With n = 8, kBottomRight (2)
  // covers indices 17 to 24. Call it after UpdateMesh, since that fills the buffer and may raise
  // CornerVertexCount.
  static std::vector<Vector3> Arc(const RoundedQuadMesh& q, Corner corner) {
    const int n = q.CornerVertexCount;
    const auto& v = q.flatVertices();
    return std::vector<Vector3>(v.begin() + 1 + corner * n, v.begin() + 1 + (corner + 1) * n);
  }
  static void ExpectNear(const Vector3& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-5f);
    EXPECT_NEAR(actual.y, y, 1e-5f);
    // The outline is flat before extrusion, so z has to be exactly 0.
    EXPECT_EQ(actual.z, 0);
  }
  // Every point of the arc lies at `radius` from `centre`.
  static void ExpectQuarterCircle(const std::vector<Vector3>& arc, Vector2 centre, float radius) {
    // Checks the distance only, not the spacing or direction of the points; the tests look at arc
    // ends separately for that.
    for (const Vector3& p : arc) EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), radius, 1e-5f);
  }
};

TEST_F(RoundedQuadMeshTest, DefaultsMakeAUnitSquareWithQuarterCircleCorners) {
  RoundedQuadMesh* q = Slab();
  q->UpdateMesh();
  // One centre plus 4 corners × 8 vertices. The 32 rim vertices give 32 triangles, or 96 indices.
  ASSERT_EQ(q->flatVertices().size(), 33u);
  EXPECT_EQ(q->flatTriangles().size(), 96u);
  ExpectNear(q->flatVertices()[0], 0, 0);
  const auto topLeft = Arc(*q, kTopLeft);
  // The arc runs from the left edge to the top edge. The radius of 0.25 is half of the largest one
  // possible, which is 0.5 for a unit square.
  ExpectNear(topLeft.front(), -0.5f, 0.25f);
  ExpectNear(topLeft.back(), -0.25f, 0.5f);
  ExpectQuarterCircle(topLeft, {-0.25f, 0.25f}, 0.25f);
  ExpectQuarterCircle(Arc(*q, kTopRight), {0.25f, 0.25f}, 0.25f);
  ExpectQuarterCircle(Arc(*q, kBottomRight), {0.25f, -0.25f}, 0.25f);
  ExpectQuarterCircle(Arc(*q, kBottomLeft), {-0.25f, -0.25f}, 0.25f);
  // Clockwise seen with x right and y up: the top-right arc starts on the top edge.
  ExpectNear(Arc(*q, kTopRight).front(), 0.25f, 0.5f);
  ExpectNear(Arc(*q, kBottomLeft).back(), -0.5f, -0.25f);
  for (const Vector3& n : q->flatNormals()) EXPECT_EQ(n, Vector3(0, 0, -1));
  // The fan, closed back onto the first rim vertex.
  const auto& t = q->flatTriangles();
  EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 3), (std::vector<int>{0, 1, 2}));
  // Vertex 32 is the last on the rim, so this triangle closes the gap back to vertex 1.
  EXPECT_EQ(std::vector<int>(t.end() - 3, t.end()), (std::vector<int>{0, 32, 1}));
}

TEST_F(RoundedQuadMeshTest, TooFewCornerVerticesAreRaisedToTwo) {
  RoundedQuadMesh* q = Slab();
  q->CornerVertexCount = 1;
  q->UpdateMesh();
  // The corrected count is written back to the field, which Arc relies on when it cuts the buffer.
  EXPECT_EQ(q->CornerVertexCount, 2);
  // 1 + 4 × 2. With two vertices a corner is just the two ends of its arc, joined by a straight
  // cut.
  ASSERT_EQ(q->flatVertices().size(), 9u);
  const auto topLeft = Arc(*q, kTopLeft);
  ExpectNear(topLeft[0], -0.5f, 0.25f);
  ExpectNear(topLeft[1], -0.25f, 0.5f);
}

TEST_F(RoundedQuadMeshTest, PercentageRadiiAreFractionsOfHalfTheShorterSide) {
  RoundedQuadMesh* q = Slab();
  // Rect takes x, y, width and height, so this one spans -2 to 2 by -1 to 1. Half the shorter side
  // is 1, and a fraction of 1 gives radius 1, which turns the left and right ends into half
  // circles.
  q->rect = Rect(-2, -1, 4, 2);
  q->RoundEdges = 1;
  q->UpdateMesh();
  ExpectQuarterCircle(Arc(*q, kTopLeft), {-1, 0}, 1);
  ExpectQuarterCircle(Arc(*q, kTopRight), {1, 0}, 1);
  ExpectQuarterCircle(Arc(*q, kBottomRight), {1, 0}, 1);
  ExpectQuarterCircle(Arc(*q, kBottomLeft), {-1, 0}, 1);
  // The top edge keeps a straight run of 2 between its arcs.
  EXPECT_NEAR(Arc(*q, kTopRight).front().x - Arc(*q, kTopLeft).back().x, 2, 1e-5f);
  EXPECT_NEAR(Arc(*q, kTopRight).front().y, 1, 1e-5f);
}

TEST_F(RoundedQuadMeshTest, LengthRadiiAreFittedToTheSides) {
  RoundedQuadMesh* q = Slab();
  // Radii are now lengths in the rectangle's units and no longer fractions.
  q->UsePercentage = false;
  q->RoundEdges = 0;
  q->RoundTopLeft = 1;
  q->RoundTopRight = 1;
  q->UpdateMesh();
  // The two radii ask for 1 + 1 = 2 along a top edge of length 1, so both shrink to 0.5.
  ExpectQuarterCircle(Arc(*q, kTopLeft), {0, 0}, 0.5f);  // halved by the top edge
  ExpectQuarterCircle(Arc(*q, kTopRight), {0, 0}, 0.5f);
  // A radius of 0 keeps all 8 vertices and stacks them on the corner, so the vertex count does not
  // depend on the radii.
  for (const Vector3& p : Arc(*q, kBottomRight)) ExpectNear(p, 0.5f, -0.5f);  // square
  for (const Vector3& p : Arc(*q, kBottomLeft)) ExpectNear(p, -0.5f, -0.5f);
}

TEST_F(RoundedQuadMeshTest, RadiiAreClampedToTheirRange) {
  RoundedQuadMesh* q = Slab();
  q->RoundEdges = 0.2f;
  // The corner's own value outweighs the 0.2 of RoundEdges here: the result is held at 0 and the
  // corner stays sharp.
  q->RoundTopLeft = -5;   // below 0: square
  q->RoundTopRight = 3;   // above 1 in percentage mode: 1
  q->UpdateMesh();
  for (const Vector3& p : Arc(*q, kTopLeft)) ExpectNear(p, -0.5f, 0.5f);
  ExpectQuarterCircle(Arc(*q, kTopRight), {0, 0}, 0.5f);
  // No value of its own is set for this corner, so RoundEdges alone applies: 0.2 × 0.5 = 0.1,
  // centred 0.1 in from both sides.
  ExpectQuarterCircle(Arc(*q, kBottomLeft), {-0.4f, -0.4f}, 0.1f);
}

TEST_F(RoundedQuadMeshTest, DoubleSidedAddsAReversedBack) {
  RoundedQuadMesh* q = Slab();
  q->DoubleSided = true;
  q->FlipBackFaceUV = true;
  q->UpdateMesh();
  const int n = 8, rim = 4 * n;
  // Front and back have 33 vertices and 96 indices each.
  ASSERT_EQ(q->flatVertices().size(), 66u);
  ASSERT_EQ(q->flatTriangles().size(), 192u);
  const auto& v = q->flatVertices();
  const auto& uv = q->flatUV();
  // Index 33 is the centre of the back, at the same place as the front's.
  EXPECT_EQ(v[rim + 1], v[0]);
  for (int f = 1; f <= rim; ++f) {
    // The back's rim is stored in reverse: front vertex 1 matches 65, and front vertex 32 matches
    // 34. The same fan pattern then winds the other way and faces backwards.
    EXPECT_EQ(v[2 * rim + 2 - f], v[f]) << f;
    EXPECT_NEAR(uv[2 * rim + 2 - f].x, 1 - uv[f].x, 1e-6f) << f;  // mirrored
    EXPECT_EQ(uv[2 * rim + 2 - f].y, uv[f].y);
  }
  // Index 32 is the last vertex of the front and 33 the first of the back, so the normal flips
  // exactly between them.
  EXPECT_EQ(q->flatNormals()[rim], Vector3(0, 0, -1));
  EXPECT_EQ(q->flatNormals()[rim + 1], Vector3(0, 0, 1));
  const auto& t = q->flatTriangles();
  // The front takes 12 × n = 96 indices, so the back's fan starts here, with its indices shifted
  // by 33.
  EXPECT_EQ(std::vector<int>(t.begin() + 12 * n, t.begin() + 12 * n + 3), (std::vector<int>{33, 34, 35}));
  EXPECT_EQ(std::vector<int>(t.end() - 3, t.end()), (std::vector<int>{33, 65, 34}));
}

TEST_F(RoundedQuadMeshTest, TextureCoordinatesMapTheRectangleOntoTheUnitSquare) {
  for (const bool percentage : {true, false}) {
    RoundedQuadMesh* q = Slab();
    q->UsePercentage = percentage;
    q->rect = Rect(3, 1, 4, 2);  // away from the origin
    q->Scale = 5;                // positions only
    // With square corners the 8 vertices of a corner coincide, so the first of each block, at 1 +
    // c × 8, is the corner itself.
    q->RoundEdges = 0;
    q->UpdateMesh();
    const auto& uv = q->flatUV();
    EXPECT_EQ(uv[0], Vector2(0.5f, 0.5f));
    const Vector2 corners[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // TL, TR, BR, BL
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(uv[1 + c * 8].x, corners[c].x, 1e-6f) << percentage << " corner " << c;
      EXPECT_NEAR(uv[1 + c * 8].y, corners[c].y, 1e-6f) << percentage << " corner " << c;
    }
    // The rectangle spans 3 to 7 by 1 to 3, so its top-left corner is (3, 3).
    ExpectNear(q->flatVertices()[1], 15, 15);  // Scale × (3, 3)
  }
}

TEST_F(RoundedQuadMeshTest, VScaleAppliesToTheFlatCoordinates) {
  RoundedQuadMesh* q = Slab();
  q->UV_v = 0.5f;
  q->RoundEdges = 0;
  q->UpdateMesh();
  // Only v is scaled: the centre's 0.5 becomes 0.25, while u stays 0.5.
  EXPECT_EQ(q->flatUV()[0], Vector2(0.5f, 0.25f));
  EXPECT_EQ(q->flatUV()[1], Vector2(0, 0.5f));  // top-left: v was 1
}

TEST_F(RoundedQuadMeshTest, ExtrudesIntoASlabOfItsThickness) {
  RoundedQuadMesh* q = Slab();
  q->Thick = 0.25f;
  q->UV_v = 0.5f;
  const auto mesh = q->UpdateMesh();
  ASSERT_NE(mesh, nullptr);
  const int n = 8, edges = 4 * n, flat = 33;
  EXPECT_EQ(mesh->name, "extruded");
  // Each of the 32 rim edges has 4 wall vertices of its own, 128 in all, and the two caps add 33
  // each, which makes 194.
  EXPECT_EQ(mesh->vertexCount(), 2 * edges * 2 + 2 * flat);
  // Two triangles for each wall edge and 32 for each cap: (64 + 64) × 3 = 384 indices.
  EXPECT_EQ(mesh->triangles().size(), static_cast<size_t>((2 * edges + 2 * 4 * n) * 3));
  EXPECT_NEAR(mesh->bounds().min().z, 0, 1e-6f);
  EXPECT_NEAR(mesh->bounds().max().z, 0.25f, 1e-6f);
  EXPECT_NEAR(mesh->bounds().size().x, 1, 1e-6f);
  // Side walls: v = 0 at z = 0 and 1 at z = Thick, whatever UV_v is.
  for (int i = 0; i < 4 * edges; ++i) EXPECT_EQ(mesh->uv()[i].y, mesh->vertices()[i].z > 0 ? 1 : 0) << i;
  // The front cap keeps the flat coordinates (scaled by UV_v).
  EXPECT_EQ(mesh->uv()[4 * edges], Vector2(0.5f, 0.25f));
  // Normals were recalculated: the front cap faces -z, the back cap +z.
  EXPECT_NEAR(mesh->normals()[4 * edges].z, -1, 1e-5f);
  // The walls fill indices 0 to 127, the front cap starts at 128 and the back cap at 128 + 33 =
  // 161.
  EXPECT_NEAR(mesh->normals()[4 * edges + flat].z, 1, 1e-5f);
}

TEST_F(RoundedQuadMeshTest, RebuildsAgreeAndReuseTheirBuffers) {
  RoundedQuadMesh* q = Slab();
  const auto mesh = q->UpdateMesh();
  // A copy is needed: the second build returns the same mesh object, and comparing that with
  // itself would prove nothing.
  const std::vector<Vector3> first = mesh->vertices();
  const Vector3* vertexBuffer = q->flatVertices().data();
  const int* indexBuffer = q->flatTriangles().data();
  EXPECT_EQ(q->UpdateMesh(), mesh);
  EXPECT_EQ(mesh->vertices(), first);
  // Equal addresses show that a rebuild of the same size does not reallocate.
  EXPECT_EQ(q->flatVertices().data(), vertexBuffer);
  EXPECT_EQ(q->flatTriangles().data(), indexBuffer);
  q->CornerVertexCount = 4;
  q->UpdateMesh();
  // 1 + 4 × 4: a smaller rebuild must leave no old vertices at the end.
  EXPECT_EQ(q->flatVertices().size(), 17u);
}

TEST_F(RoundedQuadMeshTest, WithoutTextureCoordinatesTheSlabHasNone) {
  RoundedQuadMesh* q = Slab();
  q->CreateUV = false;
  const auto mesh = q->UpdateMesh();
  EXPECT_TRUE(q->flatUV().empty());
  EXPECT_TRUE(mesh->uv().empty());
  EXPECT_GT(mesh->vertexCount(), 0);
}

TEST_F(RoundedQuadMeshTest, ZeroSizedRectangleGivesNoInvalidNumbers) {
  for (const bool percentage : {true, false}) {
    RoundedQuadMesh* q = Slab();
    q->UsePercentage = percentage;
    // With no width or height, a plain division by the size of the rectangle would give 0 / 0 in
    // the texture coordinates.
    q->rect = Rect(1, 1, 0, 0);
    const auto mesh = q->UpdateMesh();
    for (const Vector3& v : mesh->vertices()) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << percentage;
    for (const Vector2& uv : mesh->uv()) ASSERT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y)) << percentage;
  }
}

TEST_F(RoundedQuadMeshTest, FirstRunGivesTheObjectAFilterARendererAndTheMesh) {
  GameObject* go = GameObject::Create("slab");
  auto* q = go->AddComponent<RoundedQuadMesh>();
  // Adding the component alone does nothing yet; the filter and renderer appear in its first
  // frame.
  EXPECT_EQ(go->GetComponent<MeshFilter>(), nullptr);
  Frames(1);
  auto* filter = go->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  EXPECT_NE(go->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(filter->sharedMesh, q->mesh());
  EXPECT_EQ(filter->sharedMesh->name, "extruded");

  // An existing filter is used; AutoUpdate rebuilds each frame.
  GameObject* other = GameObject::Create("other");
  auto* own = other->AddComponent<MeshFilter>();
  auto* auto_ = other->AddComponent<RoundedQuadMesh>();
  auto_->AutoUpdate = true;
  Frames(1);
  EXPECT_EQ(own->sharedMesh, auto_->mesh());
  // Only the field changes here, with no call to UpdateMesh. The next frame has to pick it up, and
  // the width grows from 1 to 2.
  auto_->rect = Rect(-1, -1, 2, 2);
  Frames(1);
  EXPECT_NEAR(own->sharedMesh->bounds().size().x, 2, 1e-5f);
}

class GroundMeshGeneratorTest : public EngineTest {};

TEST_F(GroundMeshGeneratorTest, ReplacesTheBoxWithASlabOfItsFootprint) {
  GameObject* templ = GameObject::Create("RoundGround", &engine.scenes().AssetScene());
  templ->transform().SetLocalEulerAngles({90, 0, 0});  // lies flat: authored on the template
  auto* slabTemplate = templ->AddComponent<RoundedQuadMesh>();

  GameObject* lot = GameObject::Create("lot");
  lot->transform().SetPosition({10, 0, 0});
  GameObject* piece = GameObject::Create("ground");
  piece->transform().SetParent(&lot->transform());
  piece->transform().SetLocalPosition({1, -0.5f, 2});
  piece->transform().SetLocalScale({4, 1, 2});
  auto* box = piece->AddComponent<MeshFilter>();
  auto* boxRenderer = piece->AddComponent<MeshRenderer>();
  auto* gen = piece->AddComponent<GroundMeshGenerator>();
  gen->meshFilter = box;
  gen->RoundMeshTemplate = slabTemplate;

  gen->GenRoundMesh();
  // The box's renderer is switched off, not removed, so the piece stays in the hierarchy.
  EXPECT_FALSE(boxRenderer->enabled());
  // The piece is child 0 and the slab is added next to it as child 1, not below it, so the piece's
  // scale does not stretch the slab.
  ASSERT_EQ(lot->transform().childCount(), 2);
  Transform& clone = *lot->transform().GetChild(1);
  auto* slab = clone.gameObject().GetComponent<RoundedQuadMesh>();
  ASSERT_NE(slab, nullptr);
  // The lot's (10, 0, 0) plus the piece's local (1, -0.5, 2).
  EXPECT_EQ(clone.position(), Vector3(11, -0.5f, 2));
  EXPECT_EQ(clone.localEulerAngles(), templ->transform().localEulerAngles());
  // The piece's x scale of 4 becomes the width and its z scale of 2 the height, centred on 0. The
  // slab is built in x and y, and the template's turn of 90 degrees about x lays it flat.
  EXPECT_EQ(slab->rect, Rect(-2, -1, 4, 2));
  Frames(1);  // the slab builds when it first runs, with the new rectangle
  ASSERT_NE(slab->mesh(), nullptr);
  EXPECT_NEAR(slab->mesh()->bounds().size().x, 4, 1e-5f);
  EXPECT_NEAR(slab->mesh()->bounds().size().y, 2, 1e-5f);
}

TEST_F(GroundMeshGeneratorTest, MissingReferencesAreReported) {
  GameObject* piece = GameObject::Create("ground");
  auto* gen = piece->AddComponent<GroundMeshGenerator>();
  // Marks the current end of the log, so only lines written by the call are counted.
  const uint64_t mark = Debug::LastSequence();
  gen->GenRoundMesh();
  const auto lines = Debug::Since(mark);
  // Both missing references are reported in one call; the first does not hide the second.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "ground piece \"ground\": meshFilter is not set");
  EXPECT_EQ(lines[1].text, "ground piece \"ground\": RoundMeshTemplate is not set");
}

}  // namespace
