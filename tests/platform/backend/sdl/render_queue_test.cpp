/*
 * Builds small scenes, gathers them with CollectFrame and checks what lands in the opaque and
 * transparent lists, the shared geometry, the light and the ambient colour. The fixture holds one
 * camera, one fallback material and one frame; a test places its objects, calls Collect and reads
 * the frame through the reference it returns. Expected depths rest on the camera standing at z =
 * -10 and looking along +z, so an object's depth is its z plus 10.
 */
#include "platform/backend/sdl/render_queue.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;

namespace {

class RenderQueueTest : public enginetest::EngineTest {
 protected:
  RenderQueueTest() {
    eye = GameObject::Create("eye")->AddComponent<Camera>();
    eye->transform().SetPosition({0, 0, -10});  // looking along +z
  }
  // Without a material the renderer's sharedMaterial stays null, which is the case the fallback
  // material is there for.
  MeshRenderer* Cube(const char* name, const Vector3& at, std::shared_ptr<Material> material = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<MeshFilter>()->sharedMesh = CreatePrimitiveMesh(PrimitiveShape::Cube);
    auto* r = go->AddComponent<MeshRenderer>();
    r->sharedMaterial = std::move(material);
    return r;
  }
  static std::shared_ptr<Material> Glass() {
    auto m = std::make_shared<Material>();
    m->blend = MaterialBlend::Transparent;
    return m;
  }
  // The reference is to the fixture's own frame, so collecting again in one test writes into the
  // object an earlier result refers to.
  const FrameDraws& Collect(const Camera* camera) {
    CollectFrame(RenderWorld::Current(), camera, fallback, frame);
    return frame;
  }

  Camera* eye = nullptr;
  Material fallback;
  FrameDraws frame;
};

TEST_F(RenderQueueTest, MeshesGoOpaqueOrTransparentByTheirMaterial) {
  Cube("plain", {0, 0, 0});
  auto glass = Glass();
  Cube("glass", {0, 0, 5}, glass);
  // Two things that must not be queued: a renderer with no MeshFilter beside it, and below it one
  // whose mesh has no geometry. Either would raise the opaque count above 1.
  GameObject::Create("no mesh")->AddComponent<MeshRenderer>();
  auto* empty = Cube("empty", {0, 0, 0});
  empty->GetComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>();

  const FrameDraws& f = Collect(eye);
  ASSERT_EQ(f.opaque.size(), 1u);
  EXPECT_EQ(f.opaque[0].material, &fallback);
  EXPECT_TRUE(f.opaque[0].lit);
  EXPECT_TRUE(f.opaque[0].castShadows);
  EXPECT_TRUE(f.opaque[0].cullBackFaces);
  ASSERT_EQ(f.transparent.size(), 1u);
  EXPECT_EQ(f.transparent[0].material, glass.get());
  EXPECT_NEAR(f.transparent[0].viewDepth, 15, 1e-4f);
}

TEST_F(RenderQueueTest, TransparentThingsDrawBySortingOrderThenFarToNear) {
  Cube("near", {0, 0, 1}, Glass());
  Cube("far", {0, 0, 20}, Glass());
  // At depth 50 this is the farthest and would be drawn first by distance alone; its sorting order
  // puts it after the three left at the default.
  Cube("on top", {0, 0, 40}, Glass())->sortingOrder = 1;
  Cube("middle", {0, 0, 10}, Glass());
  const FrameDraws& f = Collect(eye);
  ASSERT_EQ(f.transparent.size(), 4u);
  EXPECT_NEAR(f.transparent[0].viewDepth, 30, 1e-4f);
  EXPECT_NEAR(f.transparent[1].viewDepth, 20, 1e-4f);
  EXPECT_NEAR(f.transparent[2].viewDepth, 11, 1e-4f);
  EXPECT_EQ(f.transparent[3].sortingOrder, 1);
}

TEST_F(RenderQueueTest, LinesSpritesAndParticlesAreBuiltIntoTheFrame) {
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {0, 1, 0}});
  auto* fading = GameObject::Create("fading")->AddComponent<LineRenderer>();
  fading->SetPositions({{0, 0, 0}, {0, 1, 0}});
  // Clear at one end only, which is enough to move the whole line to the transparent list.
  fading->endColor = {1, 1, 1, 0};
  auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::Whole(Texture::FromPixels(1, 1, {255, 255, 255, 255}), 1);
  auto* fx = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  // Nothing is emitted over time, so the particles are exactly the three from Emit.
  fx->rateOverTime = 0;
  fx->Emit(3);

  const FrameDraws& f = Collect(eye);
  ASSERT_EQ(f.opaque.size(), 1u);  // the solid line
  EXPECT_FALSE(f.opaque[0].mesh);
  EXPECT_TRUE(f.opaque[0].onSurface);
  EXPECT_FALSE(f.opaque[0].lit);  // no material: painted colours
  EXPECT_FALSE(f.opaque[0].cullBackFaces);
  // The fading line, the sprite and one draw for the whole particle system.
  ASSERT_EQ(f.transparent.size(), 3u);
  int sprites = 0, dots = 0;
  for (const SceneDraw& d : f.transparent) {
    if (d.texture == sprite->sprite->texture) ++sprites;
    if (d.roundDot) {
      ++dots;
      // Three particles in a single draw, each a square of two triangles: 18 indices.
      EXPECT_EQ(d.indexCount, 3u * 6u);
    }
    // Every draw's index range has to end inside the index buffer they share.
    EXPECT_LE(d.firstIndex + d.indexCount, f.geometry.indices.size());
  }
  EXPECT_EQ(sprites, 1);
  EXPECT_EQ(dots, 1);
}

TEST_F(RenderQueueTest, TheFirstDirectionalLightAndTheAmbientLightAreTaken) {
  GameObject* sun = GameObject::Create("sun");
  sun->transform().SetEulerAngles({90, 0, 0});  // shining straight down
  auto* light = sun->AddComponent<Light>();
  light->color = {1, 0.5f, 0.5f};
  light->intensity = 2;
  light->shadows = LightShadows::Hard;
  auto* second = GameObject::Create("second")->AddComponent<Light>();
  second->color = {0, 0, 1};
  auto* ambient = GameObject::Create("sky")->AddComponent<Light>();
  ambient->type = LightType::Ambient;
  ambient->color = {0.2f, 0.3f, 0.4f};

  const FrameDraws& f = Collect(eye);
  ASSERT_TRUE(f.light.present);
  EXPECT_NEAR(f.light.direction.y, -1, 1e-4f);
  // The colour arrives multiplied by the intensity: red 1 * 2 = 2, green 0.5 * 2 = 1. Had the blue
  // second light been taken, red would be 0.
  EXPECT_NEAR(f.light.color.r, 2, 1e-5f);
  EXPECT_NEAR(f.light.color.g, 1, 1e-5f);
  EXPECT_TRUE(f.light.shadows);
  EXPECT_NEAR(f.ambient.b, 0.4f, 1e-5f);
}

TEST_F(RenderQueueTest, WithoutACameraNothingIsQueued) {
  // A cube that would otherwise be queued, so the empty lists below come from the missing camera
  // and not from an empty world.
  Cube("plain", {0, 0, 0});
  const FrameDraws& f = Collect(nullptr);
  EXPECT_FALSE(f.hasCamera);
  EXPECT_TRUE(f.opaque.empty());
  EXPECT_TRUE(f.transparent.empty());
}

}  // namespace
