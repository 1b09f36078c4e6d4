// Drawing assets through the asset store, and components that use them in templates.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/clone.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/content/content_fixture.h"
#include "tests/platform/render/test_png.h"

using namespace engine;
using contenttest::ContentTest;
using ::testing::HasSubstr;

namespace {

// The tests write content files through the base fixture, load them with store() and read the
// outcome from the returned pointer and from NewLog().
class RenderLoadersTest : public ContentTest {
 protected:
  // Takes the path without its extension, the same form that Load takes. The bytes are the same
  // for each path: a picture 3 pixels wide and 2 high, which the rects below rely on.
  void WritePng(const std::string& contentPath) { Write(contentPath + ".png", std::string(enginetest::PngBytes())); }
};

TEST_F(RenderLoadersTest, SpritesFromPicturesOrDescriptions) {
  WritePng("Parking/img_parking_1_0");
  WritePng("UI/atlas");
  // A rect is x, y, width, height in pixels. The coin covers the first two columns of one row, and
  // the gem, at x 2 and y 1 with size 1 by 1, is the opposite corner pixel of the 3 by 2 atlas.
  Write("UI/coin.sprite.json", R"({"format": "sprite/1", "texture": "UI/atlas", "rect": [0, 0, 2, 1]})");
  Write("UI/gem.sprite.json", R"({"format": "sprite/1", "texture": "UI/atlas", "rect": [2, 1, 1, 1]})");

  // Only a PNG exists at this path, so the sprite is made from the picture itself and covers all
  // of it.
  const auto mark = store().Load<Sprite>("Parking/img_parking_1_0");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->rect, Rect(0, 0, 3, 2));
  EXPECT_EQ(mark->path(), "Parking/img_parking_1_0");
  EXPECT_FALSE(mark->texture->pixelsDecoded());  // nothing drawn, nothing decoded
  const auto coin = store().Load<Sprite>("UI/coin");
  const auto gem = store().Load<Sprite>("UI/gem");
  ASSERT_NE(coin, nullptr);
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(coin->texture, gem->texture);  // one atlas, loaded once
  // Pointers are compared, not contents: a second load has to hand back the object already made.
  EXPECT_EQ(store().Load<Sprite>("UI/coin"), coin);
  EXPECT_EQ(store().Load<Sprite>("Parking/img_parking_9_9"), nullptr);  // a missing look: no picture
}

TEST_F(RenderLoadersTest, BadDescriptionsAreLoggedWithTheirFileAndMember) {
  // The JSON itself is sound, but its texture path has no picture behind it. The sprite must then
  // fail as a whole instead of loading without a texture.
  Write("UI/broken.sprite.json", R"({"format": "sprite/1", "texture": "UI/none"})");
  Write("Materials/odd.material.json", R"({"format": "material/1", "blend": "Glass"})");
  // The result is dropped on purpose, so that the next NewLog() shows what the load below reports.
  NewLog();
  EXPECT_EQ(store().Load<Sprite>("UI/broken"), nullptr);
  EXPECT_THAT(NewLog(), HasSubstr(R"(sprite: UI/broken.sprite.json: member "texture": no texture at "UI/none")"));
  EXPECT_EQ(store().Load<Material>("Materials/odd"), nullptr);
  EXPECT_THAT(NewLog(), HasSubstr(R"(material: Materials/odd.material.json: member "blend": "Glass" is not one of)"));
  EXPECT_EQ(store().Load<Mesh>("Meshes/car_body"), nullptr);  // no such file: a missing asset
}

// A triangle given whole, and a quad whose normals are left to the loader.
TEST_F(RenderLoadersTest, MeshFilesFromTheContentTools) {
  Write("Meshes/tri.mesh.json", R"({"format": "mesh/1", "vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]],
    "normals": [[0, 0, -1], [0, 0, -1], [0, 0, -1]], "uv": [[0, 0], [0, 1], [1, 0]], "triangles": [0, 1, 2]})");
  // A flat 2 by 2 square at y = 0 made of two triangles that share vertices 0 and 2. It gives
  // neither normals nor uv.
  Write("Meshes/quad.mesh.json", R"({"format": "mesh/1", "vertices": [[0, 0, 0], [0, 0, 2], [2, 0, 2], [2, 0, 0]],
    "triangles": [0, 1, 2, 0, 2, 3]})");
  const auto tri = store().Load<Mesh>("Meshes/tri");
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(tri->path(), "Meshes/tri");
  EXPECT_EQ(tri->vertexCount(), 3);
  EXPECT_EQ(tri->uv().size(), 3u);
  EXPECT_EQ(tri->normals()[1], Vector3(0, 0, -1));
  const auto quad = store().Load<Mesh>("Meshes/quad");
  ASSERT_NE(quad, nullptr);
  ASSERT_EQ(quad->normals().size(), 4u);
  // Edges (0, 0, 2) and (2, 0, 2) have the cross product (0, 4, 0), so the unit normal lies along
  // y. Taking the absolute value leaves open which side it points to.
  EXPECT_NEAR(std::abs(quad->normals()[0].y), 1.0f, 1e-5f) << "computed from the triangles";
  // The height is 0 because all four vertices lie in one plane.
  EXPECT_EQ(quad->bounds().size(), Vector3(2, 0, 2));
}

TEST_F(RenderLoadersTest, BadMeshFilesNameTheirMember) {
  // Each body holds just the members after "format"; the loop adds the opening and the closing
  // brace. In the first case three vertices allow indices 0 to 2, so the 3 at position 2 is
  // reported as "triangles[2]". An empty vertex list and a negative index are refused too.
  const struct {
    const char* body;
    const char* message;
  } cases[] = {
      {R"("vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, 1, 3])",
       R"(member "triangles[2]": expected a vertex index below 3, got 3)"},
      {R"("vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, 1])",
       R"(member "triangles": expected whole triangles (a multiple of 3 indices), got 2)"},
      {R"("vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "normals": [[0, 1, 0]], "triangles": [0, 1, 2])",
       R"(member "normals": expected one normal per vertex (3), got 1)"},
      {R"("vertices": [], "triangles": [0, 1, 2])", R"(member "vertices")"},
      {R"("vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, -1, 2])", R"(member "triangles[1]")"},
  };
  for (const auto& c : cases) {
    // Adds the body to a failure message, since the checks are the same lines for each case.
    SCOPED_TRACE(c.body);
    // The cases share one path, so the store is emptied first; otherwise something kept from an
    // earlier case could answer for the new file.
    store().Clear();
    Write("Meshes/bad.mesh.json", std::string(R"({"format": "mesh/1", )") + c.body + "}");
    NewLog();
    EXPECT_EQ(store().Load<Mesh>("Meshes/bad"), nullptr);
    // Kept in a variable because two checks read it, and another NewLog() call would no longer
    // contain this text.
    const std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("mesh: Meshes/bad.mesh.json: "));
    EXPECT_THAT(log, HasSubstr(c.message));
  }
}

TEST_F(RenderLoadersTest, MaterialsTakeTheirFileNameAndTexture) {
  WritePng("Textures/road");
  Write("Materials/Road.material.json", R"({"format": "material/1", "texture": "Textures/road", "color": [1, 1, 1, 0.5],
      "blend": "Transparent"})");
  const auto road = store().Load<Material>("Materials/Road");
  ASSERT_NE(road, nullptr);
  // The JSON has no name member; the name is the last part of the path.
  EXPECT_EQ(road->name, "Road");
  // Loading the texture directly gives the same object the material holds, so materials do not get
  // private copies of their textures.
  EXPECT_EQ(road->mainTexture, store().Load<Texture>("Textures/road"));
  EXPECT_EQ(road->blend, MaterialBlend::Transparent);
  const auto cube = store().Load<Mesh>("Builtin/Cube");
  ASSERT_NE(cube, nullptr);
  // Six faces with four vertices each: a corner is not shared between faces, because each face
  // needs its own normal there. The test writes no file for this mesh.
  EXPECT_EQ(cube->vertexCount(), 24);
  EXPECT_EQ(store().Load<Mesh>("Builtin/Cube"), cube);  // shared
}

TEST_F(RenderLoadersTest, TemplatesAuthorEveryDrawingComponent) {
  WritePng("Parking/img_parking_0_0");
  Write("Materials/Route.material.json", R"({"format": "material/1", "color": [1, 1, 1, 0.8]})");
  // Components are chosen by type name, assets are given by their store path and enum values by
  // name, and children nest under the root. The two materials named below both refer to the one
  // file written above.
  Write("Effects/Gravel.json", R"({"format": "template/1", "root": {"name": "Goal", "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": "Parking/img_parking_0_0", "color": [1, 0, 0],
                                            "drawMode": "Sliced", "size": [2, 3], "sortingOrder": 2}},
      {"type": "Light", "fields": {"type": "Ambient", "intensity": 0.5, "shadows": "Soft"}}],
    "children": [
      {"name": "Body", "components": [{"type": "MeshFilter", "fields": {"mesh": "Builtin/Capsule"}},
                                      {"type": "MeshRenderer", "fields": {"material": "Materials/Route",
                                                                          "castShadows": false}}]},
      {"name": "Route", "components": [{"type": "LineRenderer", "fields": {"material": "Materials/Route",
          "positions": [[0, 0, 0], [0, 0, 1]], "startWidth": 0.4, "alignment": "TransformZ"}}]},
      {"name": "Dust", "components": [
          {"type": "ParticleSystem", "fields": {"looping": false, "startLifetime": {"min": 0.5, "max": 1},
                                               "bursts": [{"time": 0, "count": 12}], "shape": "Box",
                                               "simulationSpace": "World", "sizeOverLifetime": [[0, 1], [1, 0]]}},
          {"type": "ParticleSystemRenderer", "fields": {"renderMode": "HorizontalBillboard",
                                                       "material": "Materials/Route"}}]}]}})");
  // The checks run on an instantiated copy, not on the template, so they cover both reading the
  // fields and cloning them.
  GameObject* templ = store().LoadTemplate("Effects/Gravel");
  ASSERT_NE(templ, nullptr) << NewLog();
  GameObject* live = Instantiate(*templ);

  auto* sprite = live->GetComponent<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sprite, store().Load<Sprite>("Parking/img_parking_0_0"));
  // The template gives three numbers; the missing alpha becomes 1.
  EXPECT_EQ(sprite->color, Color(1, 0, 0, 1));
  // With "Sliced" the authored size counts, not the size of the picture.
  EXPECT_EQ(sprite->drawnSize(), Vector2(2, 3));
  EXPECT_EQ(sprite->sortingOrder, 2);
  auto* light = live->GetComponent<Light>();
  EXPECT_EQ(light->type, LightType::Ambient);
  EXPECT_EQ(light->shadows, LightShadows::Soft);
  // The mesh was authored on the MeshFilter, yet it is read through the MeshRenderer beside it, so
  // this also checks that the two find each other after cloning.
  auto* body = live->transform().Find("Body")->gameObject().GetComponent<MeshRenderer>();
  ASSERT_NE(body->mesh(), nullptr);
  EXPECT_EQ(body->mesh()->name, "Capsule");
  EXPECT_FALSE(body->castShadows);
  auto* line = live->transform().Find("Route")->gameObject().GetComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->alignment, LineAlignment::TransformZ);
  // The clone still points at the store's material; cloning an object does not copy the assets it
  // uses.
  EXPECT_EQ(line->sharedMaterial, store().Load<Material>("Materials/Route"));
  auto* dust = live->transform().Find("Dust")->gameObject().GetComponent<ParticleSystem>();
  EXPECT_EQ(dust->startLifetime.max, 1);
  EXPECT_EQ(dust->shape, ParticleShape::Box);
  EXPECT_EQ(dust->sizeOverLifetime.keys.size(), 2u);
  // No Play() call comes before this: the system starts by itself on the live copy.
  EXPECT_TRUE(dust->isPlaying());
  // The burst is due at time 0, so one frame is enough to emit its 12 particles, and with a
  // shortest lifetime of 0.5 none should have expired yet.
  Frames(1);
  EXPECT_EQ(dust->particleCount(), 12);
  EXPECT_EQ(dust->GetComponent<ParticleSystemRenderer>()->renderMode, ParticleRenderMode::HorizontalBillboard);
}

// Works without the fixture: it creates its own engine and points the store at the default root,
// so it needs the real content on disk instead of files written by the test.
TEST(ShippedContentTest, BayMarksLoadWithoutDecoding) {
  Engine engine;
  AssetStore& store = AssetStore::Current();
  store.SetRoot(AssetStore::DefaultRoot());
  const auto mark = store.Load<Sprite>("Parking/img_parking_1_0");
  ASSERT_NE(mark, nullptr);
  EXPECT_GT(mark->size().x, 0);
  // Has to stay ahead of the next check, because asking for pixels() is what makes the texture
  // decode.
  EXPECT_FALSE(mark->texture->pixelsDecoded());
  // Four bytes per pixel, so a 3 by 2 picture would give 24. The casts come before the
  // multiplication so that it is done in size_t and not in int.
  EXPECT_EQ(mark->texture->pixels().size(),
            static_cast<size_t>(mark->texture->width()) * static_cast<size_t>(mark->texture->height()) * 4);
}

}  // namespace
