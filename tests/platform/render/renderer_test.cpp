/*
 * Checks how renderers share and copy materials, how lines and sprites treat their points and
 * size, and how the render world follows what is switched on. The material tests turn on one
 * split: sharedMaterial is the material as assigned, while material() puts a private copy in its
 * place when the renderer has none of its own. Objects are created live or in the asset scene,
 * whose renderers stay out of the world. The world tests switch objects and components on and off
 * and look at the world's lists after each step.
 */
#include <gtest/gtest.h>

#include "platform/core/clone.h"
#include "platform/core/log.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Each call makes a new object, so two results have equal contents but different addresses, which
// the pointer comparisons rely on. The alpha of 0.5 shows whether a copy keeps it.
std::shared_ptr<Material> Red() {
  auto m = std::make_shared<Material>();
  m->name = "red";
  m->color = Color(1, 0, 0, 0.5f);
  return m;
}

class RendererTest : public EngineTest {
 protected:
  // A null material is allowed and leaves the renderer without one.
  MeshRenderer* MakeRenderer(const std::shared_ptr<Material>& m, const char* name = "r") {
    auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->sharedMaterial = m;
    return r;
  }
};

TEST_F(RendererTest, OwnMaterialIsACopyTheOthersDoNotSee) {
  const auto shared = Red();
  MeshRenderer* a = MakeRenderer(shared, "a");
  MeshRenderer* b = MakeRenderer(shared, "b");
  // This call makes the copy and also stores it in a's sharedMaterial; b goes on pointing at the
  // original.
  std::shared_ptr<Material> own = a->material();
  own->color = Color(0, 0, 1, own->color.a);

  EXPECT_NE(own, shared);
  EXPECT_EQ(a->sharedMaterial, own);
  EXPECT_EQ(a->material(), own);  // the same copy from then on
  EXPECT_TRUE(a->hasOwnMaterial());
  EXPECT_EQ(own->name, "red (Instance)");
  EXPECT_EQ(own->color, Color(0, 0, 1, 0.5f));
  EXPECT_EQ(shared->color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(b->sharedMaterial, shared);
  EXPECT_FALSE(b->hasOwnMaterial());
}

TEST_F(RendererTest, AssigningASharedMaterialSharesAgain) {
  MeshRenderer* r = MakeRenderer(Red());
  const auto first = r->material();
  const auto slit = Red();
  // Assigning ends the ownership of the earlier copy, so the next material() call copies slit
  // afresh.
  r->sharedMaterial = slit;
  EXPECT_FALSE(r->hasOwnMaterial());
  const auto second = r->material();
  EXPECT_NE(second, slit);  // copied again instead of changing the shared one
  EXPECT_NE(second, first);
}

TEST_F(RendererTest, SetMaterialMakesItTheRenderersOwn) {
  MeshRenderer* r = MakeRenderer(Red());
  auto mine = r->material();
  mine->color = Color::White();
  r->SetMaterial(mine);
  EXPECT_EQ(r->material(), mine);
  auto given = Red();
  // Unlike an assignment to sharedMaterial, SetMaterial hands the object over as the renderer's
  // own, so material() returns this very pointer and makes no copy.
  r->SetMaterial(given);
  EXPECT_EQ(r->material(), given);
}

TEST_F(RendererTest, RendererWithoutMaterialGetsADefaultOwnOne) {
  MeshRenderer* r = MakeRenderer(nullptr);
  const auto m = r->material();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->color, Color::White());
  EXPECT_TRUE(r->hasOwnMaterial());
}

TEST_F(RendererTest, CloneSharesTheAuthoredMaterialButMakesItsOwnCopy) {
  const auto shared = Red();
  GameObject* templ = GameObject::Create("line", &engine.scenes().AssetScene());
  auto* line = templ->AddComponent<LineRenderer>();
  line->sharedMaterial = shared;
  line->startWidth = 0.3f;
  line->SetPositions({{0, 0, 0}, {1, 0, 0}});

  // Instantiating a component returns the matching component on the cloned object.
  auto* copy = Instantiate(*line);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->sharedMaterial, shared);
  EXPECT_EQ(copy->startWidth, 0.3f);
  EXPECT_EQ(copy->positionCount(), 2);
  auto own = copy->material();
  // Cloned after the first copy took its own material. The source line still holds the shared one,
  // so the second clone starts from that and makes a separate copy.
  auto copy2 = Instantiate(*line);
  EXPECT_NE(copy2->material(), own);
  EXPECT_EQ(shared->color, Color(1, 0, 0, 0.5f));
}

TEST_F(RendererTest, LineRendererPoints) {
  auto* line = GameObject::Create("route")->AddComponent<LineRenderer>();
  line->SetPositionCount(0);
  EXPECT_EQ(line->positionCount(), 0);
  std::vector<Vector3> route = {{0, 0.1f, 0}, {0, 0.1f, 1}};
  line->SetPositionCount(static_cast<int>(route.size()));
  line->SetPositions(route);
  EXPECT_EQ(line->positions, route);
  route.push_back({1, 0.1f, 1});
  line->SetPositions(route);  // a longer list is taken whole
  EXPECT_EQ(line->positionCount(), 3);
  line->SetPosition(1, {5, 5, 5});
  EXPECT_EQ(line->GetPosition(1), Vector3(5, 5, 5));
  // Shrinking drops the points past the new count. Growing again fills with zero, so the (5, 5, 5)
  // once at index 1 does not come back.
  line->SetPositionCount(1);
  EXPECT_EQ(line->positions, std::vector<Vector3>{Vector3(0, 0.1f, 0)});
  line->SetPositionCount(2);
  EXPECT_EQ(line->GetPosition(1), Vector3::Zero());

  const uint64_t mark = Debug::LastSequence();
  line->SetPosition(7, {1, 1, 1});
  // A negative count is reported and treated as 0. Reading point 0 of the empty line then gives
  // zero and adds no report, hence two entries in all.
  line->SetPositionCount(-3);
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_EQ(line->GetPosition(0), Vector3::Zero());
  EXPECT_EQ(Debug::Since(mark).size(), 2u);  // both out-of-range calls are reported
}

TEST_F(RendererTest, SpriteDrawnSizeFollowsTheDrawMode) {
  auto* r = GameObject::Create("mark")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(r->drawnSize(), Vector2(0, 0));
  // 200 by 100 pixels at 100 pixels per unit is 2 by 1 units. The size of (3, 1) set below has no
  // effect until the mode is Sliced.
  auto sprite = Sprite::Whole(Texture::FromPixels(200, 100, std::vector<uint8_t>(200 * 100 * 4)), 100);
  r->sprite = sprite;
  r->size = {3, 1};
  EXPECT_EQ(r->drawnSize(), Vector2(2, 1));
  r->drawMode = SpriteDrawMode::Sliced;
  r->size.x = 5;  // as a width setter does, keeping the height
  EXPECT_EQ(r->drawnSize(), Vector2(5, 1));
}

class RenderWorldTest : public EngineTest {
 protected:
  RenderWorld& world() { return RenderWorld::Current(); }
  // Compares addresses and never reads through r, since one check passes a renderer whose object
  // was destroyed.
  bool Holds(const Renderer* r) {
    const auto& all = world().renderers();
    return std::find(all.begin(), all.end(), r) != all.end();
  }
};

TEST_F(RenderWorldTest, HoldsExactlyTheRenderersThatAreOn) {
  GameObject* go = GameObject::Create("piece");
  auto* r = go->AddComponent<MeshRenderer>();
  EXPECT_TRUE(Holds(r));
  r->SetEnabled(false);
  EXPECT_FALSE(Holds(r));
  r->SetEnabled(true);
  go->SetActive(false);
  EXPECT_FALSE(Holds(r));
  go->SetActive(true);
  EXPECT_TRUE(Holds(r));
  Destroy(go);
  Frames(1);
  EXPECT_FALSE(Holds(r));

  // The component is enabled, but its object lives in the asset scene, so the world must not list
  // it.
  GameObject* templ = GameObject::Create("template", &engine.scenes().AssetScene());
  auto* hidden = templ->AddComponent<SpriteRenderer>();
  EXPECT_FALSE(Holds(hidden));
}

TEST_F(RenderWorldTest, AmbientIsTheSumOfAmbientLightsOrTheDefault) {
  EXPECT_EQ(world().ambientColor(), world().defaultAmbient);
  auto* sun = GameObject::Create("sun")->AddComponent<Light>();
  EXPECT_EQ(world().lights().size(), 1u);
  EXPECT_EQ(world().ambientColor(), world().defaultAmbient);  // a directional light adds no ambient
  auto* sky = GameObject::Create("sky")->AddComponent<Light>();
  sky->type = LightType::Ambient;
  sky->color = Color(0.2f, 0.4f, 0.6f);
  sky->intensity = 0.5f;
  auto* fill = GameObject::Create("fill")->AddComponent<Light>();
  fill->type = LightType::Ambient;
  fill->color = Color(0.1f, 0.1f, 0.1f);
  // Each ambient light adds colour times intensity: red is 0.2 * 0.5 + 0.1 = 0.2, green 0.4 * 0.5
  // + 0.1 = 0.3, blue 0.6 * 0.5 + 0.1 = 0.4. The fill light keeps its default intensity, which
  // counts as 1.
  const Color ambient = world().ambientColor();
  EXPECT_NEAR(ambient.r, 0.2f, 1e-6f);
  EXPECT_NEAR(ambient.g, 0.3f, 1e-6f);
  EXPECT_NEAR(ambient.b, 0.4f, 1e-6f);
  // A light leaves the list either way, by its object going inactive or by the component being
  // disabled.
  sky->gameObject().SetActive(false);
  fill->SetEnabled(false);
  sun->SetEnabled(false);
  EXPECT_TRUE(world().lights().empty());
  EXPECT_EQ(world().ambientColor(), world().defaultAmbient);
}

}  // namespace
