/*
 * Checks the geometry that AppendSprite() and AppendParticles() add to a GeometryBuffer for
 * sprites and particles. Each test sets up one component, appends it and measures the result,
 * mostly through the bounding box given by Min() and Max(). Both functions add to what the buffer
 * already holds, so a test that measures twice clears it or uses a second buffer. Particles also
 * need the view's axes, since some render modes turn their quads towards the camera.
 */
#include "platform/backend/sdl/billboards.h"

#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;

namespace {

class BillboardsTest : public enginetest::EngineTest {
 protected:
  // A 100 x 50 pixel texture shown at 100 pixels per unit: 1 x 0.5 units.
  SpriteRenderer* MakeSprite() {
    auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    // Four bytes per pixel, all 255, make an opaque white texture. Each call creates its own
    // sprite, so a test may change the pivot or border without affecting another.
    r->sprite = Sprite::Whole(Texture::FromPixels(100, 50, std::vector<uint8_t>(100 * 50 * 4, 255)), 100);
    return r;
  }
  // With no speed, an empty emission box and a fixed size, every particle sits at the object's
  // origin with a known extent, so the bounds can be compared exactly. The zero rate leaves Emit()
  // as the only source of particles.
  ParticleSystem* Particles(int count, float size) {
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = {0, 0};
    ps->startSize = {size, size};
    ps->startLifetime = {10, 10};
    ps->shape = ParticleShape::Box;
    ps->boxSize = {0, 0, 0};
    ps->Emit(count);
    return ps;
  }
  // Takes the smallest value of each axis separately, so the result need not be one of the
  // vertices. An empty buffer returns the starting 1e9 values, so check the vertex count first
  // where that could happen.
  static Vector3 Min(const GeometryBuffer& g) {
    Vector3 m{1e9f, 1e9f, 1e9f};
    for (const auto& v : g.vertices) m = {std::min(m.x, v.position.x), std::min(m.y, v.position.y), std::min(m.z, v.position.z)};
    return m;
  }
  static Vector3 Max(const GeometryBuffer& g) {
    Vector3 m{-1e9f, -1e9f, -1e9f};
    for (const auto& v : g.vertices) m = {std::max(m.x, v.position.x), std::max(m.y, v.position.y), std::max(m.z, v.position.z)};
    return m;
  }
};

TEST_F(BillboardsTest, SpriteIsPlacedByItsPivotAndFacesMinusZ) {
  SpriteRenderer* r = MakeSprite();
  // A pivot of {0, 0} is the lower left corner, so the 1 x 0.5 quad reaches from (1, 2) to (2,
  // 2.5).
  r->sprite->pivot = {0, 0};
  r->transform().SetPosition({1, 2, 3});
  GeometryBuffer g;
  AppendSprite(*r, g);
  ASSERT_EQ(g.vertices.size(), 4u);
  EXPECT_NEAR(Min(g).x, 1, 1e-5f);
  EXPECT_NEAR(Max(g).x, 2, 1e-5f);
  EXPECT_NEAR(Min(g).y, 2, 1e-5f);
  EXPECT_NEAR(Max(g).y, 2.5f, 1e-5f);
  EXPECT_NEAR(g.vertices[0].normal.z, -1, 1e-5f);
  // The triangles run clockwise seen from -z (x right, y up there).
  const Vector3 a = g.vertices[g.indices[0]].position, b = g.vertices[g.indices[1]].position,
                c = g.vertices[g.indices[2]].position;
  // With a clockwise winding, the cross product of the two edges points at -z, the same way as the
  // normal.
  EXPECT_LT(Vector3::Cross(b - a, c - a).z, 0);
}

TEST_F(BillboardsTest, FlipsSwapTextureCoordinates) {
  SpriteRenderer* r = MakeSprite();
  GeometryBuffer plain, flipped;
  AppendSprite(*r, plain);
  r->flipX = true;
  r->flipY = true;
  AppendSprite(*r, flipped);
  for (size_t i = 0; i < plain.vertices.size(); ++i) {
    // Compares vertex by vertex, so it relies on flips leaving the vertex order alone. The form 1
    // - u holds because this sprite covers its whole texture.
    EXPECT_NEAR(flipped.vertices[i].uv.x, 1 - plain.vertices[i].uv.x, 1e-5f);
    EXPECT_NEAR(flipped.vertices[i].uv.y, 1 - plain.vertices[i].uv.y, 1e-5f);
  }
}

TEST_F(BillboardsTest, SlicedSpriteKeepsItsBordersAtTheirSize) {
  SpriteRenderer* r = MakeSprite();
  r->sprite->border = {10, 10, 10, 10};  // pixels: 0.1 units
  r->drawMode = SpriteDrawMode::Sliced;
  r->size = {3, 2};
  GeometryBuffer g;
  AppendSprite(*r, g);
  // Three by three quads, each with its own four vertices.
  EXPECT_EQ(g.vertices.size(), 9u * 4u);
  EXPECT_NEAR(Max(g).x - Min(g).x, 3, 1e-5f);
  // The left column of quads is 0.1 wide and takes the first tenth of the texture.
  bool found = false;
  // Vertices at that x belong to the left column and to the middle one beside it, and both must
  // carry u = 10 / 100.
  for (const auto& v : g.vertices)
    if (std::abs(v.position.x - (Min(g).x + 0.1f)) < 1e-4f) {
      EXPECT_NEAR(v.uv.x, 0.1f, 1e-4f);
      found = true;
    }
  // Without this the loop could match no vertex and the test would still pass.
  EXPECT_TRUE(found);
  // Borders wider than the size shrink to fit.
  r->size = {0.1f, 0.1f};
  g.Clear();
  AppendSprite(*r, g);
  // The two 0.1 borders would need 0.2, twice the width available.
  EXPECT_NEAR(Max(g).x - Min(g).x, 0.1f, 1e-5f);
}

TEST_F(BillboardsTest, NoSpriteNoQuad) {
  SpriteRenderer* r = MakeSprite();
  r->sprite = nullptr;
  GeometryBuffer g;
  AppendSprite(*r, g);
  EXPECT_TRUE(g.vertices.empty());
}

TEST_F(BillboardsTest, ParticlesFaceTheViewOrLieFlatOrStretch) {
  ParticleSystem* ps = Particles(1, 2.0f);
  auto* renderer = ps->GetComponent<ParticleSystemRenderer>();
  ASSERT_NE(renderer, nullptr);
  const ViewAxes view{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};  // looking straight down
  // Seen from straight above, a quad facing the view also lies flat, so both modes give the same
  // extent with no height.
  const struct {
    ParticleRenderMode mode;
    Vector3 extent;  // of the quad
  } cases[] = {
      {ParticleRenderMode::Billboard, {2, 0, 2}},
      {ParticleRenderMode::HorizontalBillboard, {2, 0, 2}},
  };
  for (const auto& c : cases) {
    renderer->renderMode = c.mode;
    GeometryBuffer g;
    AppendParticles(*renderer, view, g);
    ASSERT_EQ(g.vertices.size(), 4u);
    const Vector3 size = Max(g) - Min(g);
    EXPECT_NEAR(size.x, c.extent.x, 1e-4f);
    EXPECT_NEAR(size.y, c.extent.y, 1e-4f);
    EXPECT_NEAR(size.z, c.extent.z, 1e-4f);
  }

  // Rising (box shapes emit straight up), seen from the side: stretched upward, lengthScale
  // times its size; seen from above, moving along the view: square.
  ParticleSystem* rising = Particles(1, 2.0f);
  rising->startSpeed = {1, 1};
  // A new start speed applies to particles emitted from now on, so the motionless one made by
  // Particles() is replaced.
  rising->Clear();
  rising->Emit(1);
  auto* stretched = rising->GetComponent<ParticleSystemRenderer>();
  stretched->renderMode = ParticleRenderMode::StretchedBillboard;
  stretched->lengthScale = 3;
  GeometryBuffer side, above;
  AppendParticles(*stretched, ViewAxes{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, side);
  // Size 2 times lengthScale 3 along the direction of movement; the width stays 2.
  EXPECT_NEAR(Max(side).y - Min(side).y, 6, 1e-3f);
  EXPECT_NEAR(Max(side).x - Min(side).x, 2, 1e-3f);
  AppendParticles(*stretched, view, above);
  // The movement points along the view and has no direction on the screen to stretch in, so
  // lengthScale has no effect.
  EXPECT_NEAR(Max(above).z - Min(above).z, 2, 1e-3f);
}

TEST_F(BillboardsTest, LocalParticlesMoveAndScaleWithTheirObject) {
  ParticleSystem* ps = Particles(1, 1.0f);
  ps->simulationSpace = ParticleSimulationSpace::Local;
  ps->transform().SetPosition({10, 0, 0});
  ps->transform().SetLocalScale({2, 2, 2});
  GeometryBuffer g;
  AppendParticles(*ps->GetComponent<ParticleSystemRenderer>(), ViewAxes{}, g);
  ASSERT_EQ(g.vertices.size(), 4u);
  // The particle was emitted at the origin before the object moved. In local space it follows to x
  // = 10, and the scale of 2 doubles its size of 1.
  EXPECT_NEAR((Max(g).x + Min(g).x) * 0.5f, 10, 1e-4f);
  EXPECT_NEAR(Max(g).x - Min(g).x, 2, 1e-4f);

  ps->simulationSpace = ParticleSimulationSpace::World;  // the point stays where it is
  g.Clear();
  AppendParticles(*ps->GetComponent<ParticleSystemRenderer>(), ViewAxes{}, g);
  // In world space the object's scale no longer applies, so the width is back to 1.
  EXPECT_NEAR(Max(g).x - Min(g).x, 1, 1e-4f);
}

TEST_F(BillboardsTest, MeshParticlesCopyTheirMeshScaledBySize) {
  ParticleSystem* ps = Particles(2, 0.5f);
  auto* renderer = ps->GetComponent<ParticleSystemRenderer>();
  renderer->renderMode = ParticleRenderMode::Mesh;
  renderer->mesh = CreatePrimitiveMesh(PrimitiveShape::Cube);
  GeometryBuffer g;
  AppendParticles(*renderer, ViewAxes{}, g);
  EXPECT_EQ(g.vertices.size(), 2u * renderer->mesh->vertices().size());
  EXPECT_EQ(g.indices.size(), 2u * renderer->mesh->triangles().size());
  // Both copies lie at the same point, so the bounds are those of a single cube scaled to 0.5.
  EXPECT_NEAR(Max(g).y - Min(g).y, 0.5f, 1e-4f);
}

}  // namespace
