// The eighteen car bodies of the skin table as the renderer draws them: each shows, wears the
// colour of its car, and no two have the same silhouette. The shop's icons and the skin reward's
// pictures are these renders, so icon and car always match:
//   VANDREL_CAR_PICTURES_OUT=content ./build/tests/desktop_tests --gtest_filter='CarBodies*'
// (tools/make_car_pictures.sh) writes CarSkinIcon/skin_NN.png, Skin/PeopleSkinUI/SkinNN.png and
// with VANDREL_CAR_MONTAGE_OUT=docs/screenshots/car_bodies.png the montage of all eighteen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/car_skin.h"
#include "platform/backend/sdl/png_file.h"
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/content/asset_store.h"
#include "platform/core/clone.h"
#include "platform/core/engine.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "tests/platform/backend/sdl/offscreen_gl.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;

namespace {

constexpr int kRender = 512;  // drawn at twice the icon's size, then averaged down
constexpr int kIcon = 256;
const Color kKey{1, 0, 1};  // the backdrop, keyed out of the pictures

// RGBA rows from the top; the backdrop's pixels become clear, and every 2 x 2 block one pixel
// (colours averaged over the pixels that are not clear, so edges do not take the key's tint).
std::vector<uint8_t> Icon(const std::vector<uint8_t>& frame) {
  std::vector<uint8_t> out(static_cast<size_t>(kIcon) * kIcon * 4);
  for (int y = 0; y < kIcon; ++y)
    for (int x = 0; x < kIcon; ++x) {
      float sum[3] = {0, 0, 0};
      int solid = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const uint8_t* p = &frame[(static_cast<size_t>(2 * y + dy) * kRender + 2 * x + dx) * 4];
          const Color c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
          if (gltest::Distance(c, kKey) < 0.25f) continue;
          for (int k = 0; k < 3; ++k) sum[k] += p[k];
          ++solid;
        }
      uint8_t* q = &out[(static_cast<size_t>(y) * kIcon + x) * 4];
      for (int k = 0; k < 3; ++k) q[k] = solid ? static_cast<uint8_t>(sum[k] / solid) : 0;
      q[3] = static_cast<uint8_t>(255 * solid / 4);
    }
  return out;
}

class CarBodiesTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    gl = std::make_unique<gltest::OffscreenGl>(kRender, kRender);
    if (!gl->ok()) GTEST_SKIP() << "no OpenGL context: " << gl->failure;
    Screen::SetSize(gl->window->drawableWidth(), gl->window->drawableHeight());
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({2.6f, 3.3f, 3.3f});  // looks at (0, 0.45, 0), from the front right
    eye->transform().SetEulerAngles({34, -142, 0});
    Camera* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 34;
    camera->backgroundColor = kKey;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    Light* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->shadows = LightShadows::None;
    GameObject* ambient = GameObject::Create("Ambient");
    Light* fill = ambient->AddComponent<Light>();
    fill->type = LightType::Ambient;
    fill->color = {0.55f, 0.6f, 0.7f, 1};
  }

  // The frame with the body of one skin on the stage, in the colour of `color` (0 to 3).
  std::vector<uint8_t> Draw(int skinId, int color) {
    char name[16];
    std::snprintf(name, sizeof(name), "cars/car_%02d", skinId);
    const GameObject* templ = AssetStore::Current().LoadTemplate(name);
    EXPECT_NE(templ, nullptr) << name;
    if (!templ) return {};
    GameObject* body = Instantiate(*templ);
    auto* skin = body->GetComponent<Vandrel::CarSkinMaterial>();
    EXPECT_TRUE(skin && skin->_renderer && skin->_materials.size() == 4) << name;
    if (skin && skin->_renderer && skin->_materials.size() == 4)
      skin->_renderer->sharedMaterial = skin->_materials[static_cast<size_t>(color)];
    Frames(1);
    gl->renderer->DrawFrame(kRender, kRender);
    std::vector<uint8_t> frame = gl->renderer->ReadPixels();
    Engine::Current().DestroyImmediate(*body);
    return frame;
  }
  static std::vector<bool> Silhouette(const std::vector<uint8_t>& frame) {
    std::vector<bool> on(frame.size() / 4);
    for (size_t i = 0; i < on.size(); ++i) {
      const Color c{frame[4 * i] / 255.0f, frame[4 * i + 1] / 255.0f, frame[4 * i + 2] / 255.0f};
      on[i] = gltest::Distance(c, kKey) > 0.25f;
    }
    return on;
  }

  std::unique_ptr<gltest::OffscreenGl> gl;
};

TEST_F(CarBodiesTest, EighteenBodiesEachOfItsOwnShapeAndInItsCarsColour) {
  constexpr int kBodies = 18;
  std::vector<std::vector<bool>> shapes;
  std::vector<std::vector<uint8_t>> pictures;
  for (int id = 1; id <= kBodies; ++id) {
    SCOPED_TRACE(id);
    const std::vector<uint8_t> red = Draw(id, 0), blue = Draw(id, 1);
    ASSERT_FALSE(red.empty());
    shapes.push_back(Silhouette(red));
    const size_t covered = static_cast<size_t>(std::count(shapes.back().begin(), shapes.back().end(), true));
    EXPECT_GT(covered, shapes.back().size() / 12) << "the body hardly shows";
    // The painted shell takes the colour: a good part of the body turns from red to blue.
    int recoloured = 0;
    for (size_t i = 0; i < red.size(); i += 4)
      recoloured += red[i] > red[i + 2] + 60 && blue[i + 2] > blue[i] + 60 ? 1 : 0;
    EXPECT_GT(static_cast<size_t>(recoloured), covered / 5) << "the car's colour hardly shows";
    pictures.push_back(Icon(Draw(id, (id - 1) % 4)));  // the skins take turns at the four colours
  }
  // Every two bodies differ in outline, not only in colour or stripes.
  for (int a = 0; a < kBodies; ++a)
    for (int b = a + 1; b < kBodies; ++b) {
      size_t differ = 0;
      for (size_t i = 0; i < shapes[a].size(); ++i) differ += shapes[a][i] != shapes[b][i] ? 1 : 0;
      EXPECT_GT(differ, shapes[a].size() / 100) << "bodies " << a + 1 << " and " << b + 1 << " have one outline";
    }

  const char* out = std::getenv("VANDREL_CAR_PICTURES_OUT");
  if (!out) return;
  const std::filesystem::path content = out;
  std::filesystem::create_directories(content / "CarSkinIcon");
  std::filesystem::create_directories(content / "Skin" / "PeopleSkinUI");
  // A montage of the eighteen, six to a row, on the shop's cell colour.
  constexpr int kColumns = 6;
  const int rows = (kBodies + kColumns - 1) / kColumns;
  std::vector<uint8_t> montage(static_cast<size_t>(kColumns * kIcon) * rows * kIcon * 4);
  for (size_t i = 0; i < montage.size(); i += 4) montage[i] = 204, montage[i + 1] = 214, montage[i + 2] = 235, montage[i + 3] = 255;
  for (int i = 0; i < kBodies; ++i) {
    char icon[32], picture[48];
    std::snprintf(icon, sizeof(icon), "CarSkinIcon/skin_%02d.png", i + 1);
    std::snprintf(picture, sizeof(picture), "Skin/PeopleSkinUI/Skin%02d.png", i + 1);
    const std::vector<uint8_t>& coloured = pictures[static_cast<size_t>(i)];
    ASSERT_TRUE(WritePng(content / icon, kIcon, kIcon, coloured));
    ASSERT_TRUE(WritePng(content / picture, kIcon, kIcon, coloured));
    const int ox = (i % kColumns) * kIcon, oy = (i / kColumns) * kIcon;
    for (int y = 0; y < kIcon; ++y)
      for (int x = 0; x < kIcon; ++x) {
        const uint8_t* p = &coloured[(static_cast<size_t>(y) * kIcon + x) * 4];
        uint8_t* q = &montage[(static_cast<size_t>(oy + y) * kColumns * kIcon + ox + x) * 4];
        for (int k = 0; k < 3; ++k) q[k] = static_cast<uint8_t>((p[k] * p[3] + q[k] * (255 - p[3])) / 255);
      }
  }
  if (const char* sheet = std::getenv("VANDREL_CAR_MONTAGE_OUT")) {
    ASSERT_TRUE(WritePng(sheet, kColumns * kIcon, rows * kIcon, montage));
  }
}

}  // namespace
