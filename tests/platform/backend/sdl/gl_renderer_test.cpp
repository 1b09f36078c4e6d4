// The renderer on a small lot built in code: ground, two cars, a route line, a bay mark, an
// effect, a light with shadows, and a bar of user interface with a label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/backend/sdl/png_file.h"
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/platform/backend/sdl/offscreen_gl.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;

namespace {

const Color kGround{0.55f, 0.6f, 0.65f};
const Color kRedCar{0.9f, 0.15f, 0.1f};
const Color kBlueCar{0.1f, 0.3f, 0.9f};
const Color kRoute{1.0f, 0.85f, 0.1f};
const Color kBay{0.1f, 0.8f, 0.2f};
const Color kBar{0.8f, 0.1f, 0.6f};

std::shared_ptr<Material> Paint(const Color& c, bool unlit = false) {
  auto m = std::make_shared<Material>();
  m->color = c;
  m->unlit = unlit;
  return m;
}

class GlRendererTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL context: " << gl.failure;
    Screen::SetSize(gl.window->drawableWidth(), gl.window->drawableHeight());
  }

  GameObject* Box(const char* name, const Vector3& position, const Vector3& scale, const Color& color) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->sharedMesh = CreatePrimitiveMesh(PrimitiveShape::Cube);
    go->AddComponent<MeshRenderer>()->sharedMaterial = Paint(color);
    return go;
  }

  void BuildLot() {
    GameObject* eye = GameObject::Create("Camera");
    camera = eye->AddComponent<Camera>();
    camera->backgroundColor = {0.9f, 0.95f, 1.0f};
    eye->transform().SetPosition({0, 14, -9});
    eye->transform().SetEulerAngles({58, 0, 0});

    sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.8f;
    light->shadows = LightShadows::Soft;
    auto* ambient = GameObject::Create("Ambient")->AddComponent<Light>();
    ambient->type = LightType::Ambient;
    ambient->color = {0.45f, 0.45f, 0.5f};

    ground = Box("Ground", {0, -0.25f, 0}, {12, 0.5f, 16}, kGround);
    redCar = Box("RedCar", {-2.5f, 0.5f, -1}, {1.2f, 1, 2}, kRedCar);
    blueCar = Box("BlueCar", {2.5f, 0.5f, 2}, {1.2f, 1, 2}, kBlueCar);

    GameObject* route = GameObject::Create("Route");
    route->transform().SetEulerAngles({90, 0, 0});  // the line's x-y plane is the ground
    auto* line = route->AddComponent<LineRenderer>();
    line->alignment = LineAlignment::TransformZ;
    line->startWidth = line->endWidth = 0.5f;
    line->capVertices = 4;
    line->SetPositions({{-2.5f, 0.02f, 0.2f}, {-2.5f, 0.02f, 3}, {0, 0.02f, 5}});
    line->sharedMaterial = Paint(kRoute, true);

    GameObject* bay = GameObject::Create("Bay");
    bay->transform().SetPosition({0, 0.01f, -4});
    bay->transform().SetEulerAngles({90, 0, 0});  // face up: the sprite's front is -z
    auto* mark = bay->AddComponent<SpriteRenderer>();
    mark->sprite = Sprite::Whole(Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 255)), 1.0f);
    mark->color = kBay;

    GameObject* effect = GameObject::Create("Sparks");
    effect->transform().SetPosition({3, 2, -3});
    auto* sparks = effect->AddComponent<ParticleSystem>();
    sparks->rateOverTime = 0;
    sparks->startSpeed = {0, 0};
    sparks->startLifetime = {100, 100};
    sparks->startSize = {0.6f, 0.6f};
    sparks->startColor = {1, 1, 1};
    sparks->Emit(5);

    GameObject* canvasObject = CreateUiObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    barObject = CreateUiObject("Bar", &canvasObject->transform());
    auto& bar = static_cast<RectTransform&>(barObject->transform());
    bar.SetAnchorMin({0, 1});
    bar.SetAnchorMax({1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({0, 80});
    barObject->AddComponent<Image>()->SetColor(kBar);
    GameObject* labelObject = CreateUiObject("Label", &barObject->transform());
    auto& labelRect = static_cast<RectTransform&>(labelObject->transform());
    labelRect.SetAnchorMin({0, 0});
    labelRect.SetAnchorMax({1, 1});
    labelRect.SetSizeDelta({0, 0});
    label = labelObject->AddComponent<Text>();
    label->SetText("LEVEL 1");
    label->SetFontSize(48);
    label->SetColor(Color::White());
    label->SetAlignment(TextAnchor::MiddleCenter);
  }

  gltest::Picture Draw() {
    Frames(1);
    gl.renderer->DrawFrame(gl.window->drawableWidth(), gl.window->drawableHeight());
    gltest::Picture p{gl.window->drawableWidth(), gl.window->drawableHeight(), gl.renderer->ReadPixels()};
    // For a look at the picture: VANDREL_RENDER_TEST_OUT=/tmp/lot.png
    if (const char* out = std::getenv("VANDREL_RENDER_TEST_OUT")) WritePng(out, p.width, p.height, p.rgba);
    return p;
  }

  // Pixels of `kept` unlike those of a renderer that draws the same frame afresh.
  static int DifferingFromFresh(const gltest::Picture& kept) {
    std::string error;
    const std::unique_ptr<GlRenderer> fresh = GlRenderer::Create({}, error);
    if (!fresh) {
      ADD_FAILURE() << error;
      return -1;
    }
    fresh->DrawFrame(kept.width, kept.height);
    const gltest::Picture whole{kept.width, kept.height, fresh->ReadPixels()};
    int differing = 0;
    for (size_t i = 0; i < kept.rgba.size(); i += 4)
      for (size_t c = 0; c < 3; ++c)
        if (std::abs(kept.rgba[i + c] - whole.rgba[i + c]) > 2) {
          ++differing;
          break;
        }
    return differing;
  }

  Color At(const gltest::Picture& p, const Vector3& world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return p.At(s.x, s.y);
  }

  gltest::OffscreenGl gl;
  Camera* camera = nullptr;
  GameObject* sun = nullptr;
  GameObject* ground = nullptr;
  GameObject* redCar = nullptr;
  GameObject* blueCar = nullptr;
  GameObject* barObject = nullptr;
  Text* label = nullptr;
};

TEST_F(GlRendererTest, EachThingShowsInItsColourWhereTheCameraSeesIt) {
  BuildLot();
  const gltest::Picture p = Draw();
  ASSERT_EQ(p.width, 540);
  ASSERT_EQ(p.height, 960);

  const struct {
    const char* what;
    Vector3 at;
    Color color;
  } cases[] = {
      {"ground", {0, 0, 1}, kGround},
      {"red car roof", redCar->transform().position() + Vector3{0, 0.5f, 0}, kRedCar},
      {"blue car roof", blueCar->transform().position() + Vector3{0, 0.5f, 0}, kBlueCar},
      {"route line", {-2.5f, 0.02f, 1.5f}, kRoute},
      {"bay mark", {0, 0.01f, -4}, kBay},
  };
  for (const auto& c : cases) {
    const Color got = At(p, c.at);
    EXPECT_TRUE(gltest::SameHue(got, c.color)) << c.what << ": " << got.r << " " << got.g << " " << got.b;
  }
  EXPECT_GT(p.DistinctColors(), 20u) << "a flat picture";
}

TEST_F(GlRendererTest, CarsCastShadowsOnTheGround) {
  BuildLot();
  const gltest::Picture p = Draw();
  // Away from the light, just beside the red car's foot.
  const Vector3 along = sun->transform().forward();
  const Vector3 step = Vector3{along.x, 0, along.z}.Normalized() * 1.3f;
  const Vector3 carFoot{redCar->transform().position().x, 0.0f, redCar->transform().position().z};
  const float shaded = gltest::Brightness(At(p, carFoot + step));
  const float open = gltest::Brightness(At(p, {4.5f, 0, -5}));
  EXPECT_LT(shaded, open * 0.85f) << "shaded " << shaded << " open " << open;
}

// Walking out of the red car's shadow sideways to the light, the ground brightens over a few
// pixels, not from one pixel to the next.
TEST_F(GlRendererTest, ShadowEdgesAreSoft) {
  BuildLot();
  const gltest::Picture p = Draw();
  const Vector3 along = sun->transform().forward();
  const Vector3 light = Vector3{along.x, 0, along.z}.Normalized();
  const Vector3 side = Vector3::Cross(Vector3::Up(), light);
  const Vector3 shade = Vector3{redCar->transform().position().x, 0.0f, redCar->transform().position().z} + light * 1.3f;
  std::vector<float> walk;  // one brightness a pixel
  Vector3 last{-1, -1, 0};
  for (float d = 0; d < 2.5f; d += 0.005f) {
    const Vector3 s = camera->WorldToScreenPoint(shade + side * d);
    if (std::floor(s.x) == last.x && std::floor(s.y) == last.y) continue;
    last = {std::floor(s.x), std::floor(s.y), 0};
    walk.push_back(gltest::Brightness(p.At(s.x, s.y)));
  }
  const float dark = *std::min_element(walk.begin(), walk.end()), open = walk.back();
  ASSERT_LT(dark, open * 0.85f) << "no shadow where the walk starts";
  // The ramp: from the last pixel still within a tenth of the shadow's shade to the first within
  // a tenth of the open ground's.
  const auto darkEnd = std::find_if(walk.rbegin(), walk.rend(), [&](float b) { return b < dark + (open - dark) * 0.1f; });
  const auto openStart = std::find_if(walk.begin(), walk.end(), [&](float b) { return b > open - (open - dark) * 0.1f; });
  const long ramp = (openStart - walk.begin()) - (walk.rend() - darkEnd - 1);
  // A single filtered tap with the edge smoothing makes a ramp of 5 pixels here; the soft edge, 8.
  EXPECT_GE(ramp, 7) << "a hard edge";
  EXPECT_LE(ramp, 16) << "a blur, not an edge";
}

TEST_F(GlRendererTest, ShadowsOfStillThingsStayAndMovedOnesFollow) {
  BuildLot();
  const Vector3 along = sun->transform().forward();
  const Vector3 step = Vector3{along.x, 0, along.z}.Normalized() * 1.3f;
  const auto shadeBeside = [&](const GameObject& car, const gltest::Picture& p) {
    const Vector3 foot{car.transform().position().x, 0.0f, car.transform().position().z};
    return gltest::Brightness(At(p, foot + step));
  };
  gltest::Picture p = Draw();
  const float open = gltest::Brightness(At(p, {4.5f, 0, -5}));
  for (int i = 0; i < 15; ++i) p = Draw();  // long enough for both cars to count as still
  EXPECT_LT(shadeBeside(*redCar, p), open * 0.85f);
  EXPECT_LT(shadeBeside(*blueCar, p), open * 0.85f);

  const Vector3 before = redCar->transform().position();
  redCar->transform().SetPosition(before + Vector3{0, 0, -3});  // the red car drives off
  p = Draw();
  EXPECT_LT(shadeBeside(*redCar, p), open * 0.85f);
  EXPECT_LT(shadeBeside(*blueCar, p), open * 0.85f);  // the kept layer still holds
  const Vector3 oldFoot{before.x, 0.0f, before.z};
  EXPECT_GT(gltest::Brightness(At(p, oldFoot + step)), open * 0.9f) << "a shadow stayed where the car was";
}

// While a car drives up beside one that stands still, the map is redrawn only around the driving
// one: its shadow leaves no trail, and the still car's stays.
TEST_F(GlRendererTest, ShadowsRedrawnAroundAMovingCarLeaveNoTrail) {
  BuildLot();
  const Vector3 along = sun->transform().forward();
  const Vector3 step = Vector3{along.x, 0, along.z}.Normalized() * 1.3f;
  const auto shadeAt = [&](const Vector3& carPosition, const gltest::Picture& p) {
    return gltest::Brightness(At(p, Vector3{carPosition.x, 0.0f, carPosition.z} + step));
  };
  gltest::Picture p = Draw();
  const float open = gltest::Brightness(At(p, {4.5f, 0, -5}));
  for (int i = 0; i < 15; ++i) p = Draw();  // both cars count as still
  const Vector3 blue = blueCar->transform().position();
  std::vector<Vector3> path;
  for (int i = 0; i <= 12; ++i) path.push_back(Vector3{-2.0f + 0.25f * static_cast<float>(i), 0.5f, 2.5f});
  for (const Vector3& at : path) {
    redCar->transform().SetPosition(at);
    p = Draw();
  }
  EXPECT_LT(shadeAt(blue, p), open * 0.85f) << "the still car's shadow was lost";
  EXPECT_LT(shadeAt(path.back(), p), open * 0.85f);
  EXPECT_GT(shadeAt(path[2], p), open * 0.9f) << "a shadow stayed where the car passed";
}

// Both ways of bringing the window up to date with a kept picture: only what changed drawn into a
// window that keeps its own (where the platform promises it), or the whole picture copied in.
class KeptPictureTest : public GlRendererTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    GlRendererTest::SetUp();
    if (IsSkipped()) return;
    RendererSettings settings;
    settings.useKeptWindow = GetParam();
    gl.renderer = GlRenderer::Create(settings, gl.failure);
    ASSERT_TRUE(gl.renderer) << gl.failure;
    // SDL's offscreen window is an EGL pbuffer, which a swap leaves as it was.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && gl.renderer->antialiasing() == "edge smoothing") {
      ASSERT_EQ(gl.renderer->keepsWindowPicture(), GetParam());
    }
  }
  int AllPixels() const { return gl.window->drawableWidth() * gl.window->drawableHeight(); }
};

INSTANTIATE_TEST_SUITE_P(Window, KeptPictureTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Kept" : "CopiedWhole"; });

// A renderer that keeps its picture and draws again only what changed ends up with the picture a
// renderer drawing everything afresh makes.
TEST_P(KeptPictureTest, AKeptPictureMatchesOneDrawnWhole) {
  BuildLot();
  for (int i = 0; i < 15; ++i) Draw();
  for (int i = 0; i <= 12; ++i) {
    redCar->transform().SetPosition(Vector3{-2.5f + 0.3f * static_cast<float>(i), 0.5f, -1 + 0.2f * i});
    if (i == 6) blueCar->transform().SetEulerAngles({0, 20, 0});
    Draw();
    if (gl.renderer->keepsWindowPicture()) {
      EXPECT_LT(gl.renderer->stats().windowPixels, AllPixels() / 4);
    }
  }
  EXPECT_EQ(DifferingFromFresh(Draw()), 0);
}

// The interface is drawn over the kept picture, never into it: moved, hidden or shown again over
// a still scene it leaves nothing of itself behind, and the scene is not drawn again for it.
TEST_P(KeptPictureTest, InterfaceChangesOverAStillSceneLeaveNoTrace) {
  BuildLot();
  for (int i = 0; i < 15; ++i) Draw();
  // A renderer that keeps its picture draws none of the scene again; one that does not, all of it.
  const int sceneRedrawn = gl.renderer->antialiasing() == "edge smoothing" ? 0 : AllPixels();
  // A window that keeps its picture gets nothing when nothing changed, and then only around the
  // bar where it was and is.
  EXPECT_EQ(gl.renderer->stats().windowPixels, gl.renderer->keepsWindowPicture() ? 0 : AllPixels());
  const auto expectWindowAroundTheBar = [&] {
    if (!gl.renderer->keepsWindowPicture()) {
      EXPECT_EQ(gl.renderer->stats().windowPixels, AllPixels());
      return;
    }
    EXPECT_GT(gl.renderer->stats().windowPixels, 0);
    EXPECT_LE(gl.renderer->stats().windowPixels, 2 * (gl.window->drawableWidth() + 2) * (80 + 2));
  };
  auto& bar = static_cast<RectTransform&>(barObject->transform());
  const float top = static_cast<float>(gl.window->drawableHeight()) - 5;
  const Color sky = camera->backgroundColor;

  bar.SetAnchorMin({0, 0});  // the bar moves to the bottom
  bar.SetAnchorMax({1, 0});
  bar.SetPivot({0.5f, 0});
  gltest::Picture p = Draw();
  EXPECT_EQ(gl.renderer->stats().redrawnPixels, sceneRedrawn);
  expectWindowAroundTheBar();
  EXPECT_TRUE(gltest::SameHue(p.At(10, 5), kBar, 0.05f));
  EXPECT_LT(gltest::Distance(p.At(10, top), sky), 0.05f) << "the bar stayed where it was";
  EXPECT_EQ(DifferingFromFresh(p), 0);

  barObject->SetActive(false);
  p = Draw();
  EXPECT_EQ(gl.renderer->stats().redrawnPixels, sceneRedrawn);
  expectWindowAroundTheBar();
  EXPECT_FALSE(gltest::SameHue(p.At(10, 5), kBar, 0.05f)) << "the hidden bar is still drawn";
  EXPECT_EQ(DifferingFromFresh(p), 0);

  label->SetText("LEVEL 2");  // the label changes while hidden: nothing shows it
  p = Draw();
  EXPECT_EQ(gl.renderer->stats().windowPixels, gl.renderer->keepsWindowPicture() ? 0 : AllPixels());

  bar.SetAnchorMin({0, 1});  // back at the top, shown again while a car drives under it
  bar.SetAnchorMax({1, 1});
  bar.SetPivot({0.5f, 1});
  barObject->SetActive(true);
  redCar->transform().SetPosition(redCar->transform().position() + Vector3{0, 0, 2});
  p = Draw();
  EXPECT_TRUE(gltest::SameHue(p.At(10, top), kBar, 0.05f));
  EXPECT_EQ(DifferingFromFresh(p), 0);

  label->SetText("LEVEL 3");  // only the label's letters are drawn again, over the bar
  p = Draw();
  expectWindowAroundTheBar();
  EXPECT_EQ(DifferingFromFresh(p), 0);
}

// Drawing the opaque surfaces' depth before their colours shades only what shows, and changes no
// pixel: not of layers hidden under the ground (as a lot's apron is), nor where an opaque sign's
// clear half lets the car behind it show, whole or redrawn around a car driving behind the sign.
TEST_F(GlRendererTest, DrawingDepthFirstChangesNoPixel) {
  BuildLot();
  Box("Apron", {0, -0.3f, 0}, {20, 0.2f, 24}, kBay);
  GameObject* sign = GameObject::Create("Sign");
  sign->transform().SetPosition({-1.5f, 1.5f, -2.2f});
  sign->transform().SetLocalScale({3, 2, 1});
  sign->transform().SetEulerAngles({58, 0, 0});  // facing the camera
  sign->AddComponent<MeshFilter>()->sharedMesh = CreatePrimitiveMesh(PrimitiveShape::Quad);
  auto cutOut = Paint(kBar);
  std::vector<uint8_t> halves(8 * 4, 255);  // left half opaque, right half clear
  for (size_t texel = 4; texel < 8; ++texel) halves[texel * 4 + 3] = 0;
  cutOut->mainTexture = Texture::FromPixels(8, 1, halves);
  sign->AddComponent<MeshRenderer>()->sharedMaterial = cutOut;

  std::string error;
  RendererSettings inOrder, depthFirst;
  inOrder.depthFirst = false;
  inOrder.useKeptWindow = depthFirst.useKeptWindow = false;  // each puts its whole picture in the window
  const std::unique_ptr<GlRenderer> a = GlRenderer::Create(inOrder, error), b = GlRenderer::Create(depthFirst, error);
  ASSERT_TRUE(a && b) << error;
  const int w = gl.window->drawableWidth(), h = gl.window->drawableHeight();
  for (int i = 0; i < 6; ++i) {
    redCar->transform().SetPosition({-2.5f + 0.4f * static_cast<float>(i), 0.5f, -1});
    Frames(1);
    a->DrawFrame(w, h);
    const std::vector<uint8_t> shaded = a->ReadPixels();
    b->DrawFrame(w, h);
    const std::vector<uint8_t> first = b->ReadPixels();
    EXPECT_GT(b->stats().drawCalls, a->stats().drawCalls) << "frame " << i << ": no depth was drawn first";
    size_t differing = 0;
    for (size_t p = 0; p < shaded.size(); p += 4) differing += !std::equal(&shaded[p], &shaded[p + 3], &first[p]);
    EXPECT_EQ(differing, 0u) << "frame " << i;
  }
}

TEST_F(GlRendererTest, InterfaceIsDrawnOverTheSceneWithItsText) {
  BuildLot();
  const gltest::Picture p = Draw();
  const float top = static_cast<float>(p.height) - 5;
  EXPECT_TRUE(gltest::SameHue(p.At(10, top), kBar, 0.05f));
  // The label's white letters cover part of the bar's middle.
  int letterPixels = 0;
  for (int x = 170; x < 370; ++x)
    for (int y = p.height - 70; y < p.height - 10; ++y)
      if (gltest::Brightness(p.At(static_cast<float>(x), static_cast<float>(y))) > 0.9f) ++letterPixels;
  EXPECT_GT(letterPixels, 300);
  EXPECT_LT(letterPixels, 200 * 60 / 2);
}

TEST_F(GlRendererTest, ClearsToTheCameraBackgroundAndFollowsItsMoves) {
  BuildLot();
  const Vector3 roof = redCar->transform().position() + Vector3{0, 0.5f, 0};
  const Vector3 before = camera->WorldToScreenPoint(roof);
  camera->transform().SetPosition(camera->transform().position() + Vector3{1.5f, 0, 0});  // as a shake would
  const gltest::Picture p = Draw();
  const Vector3 after = camera->WorldToScreenPoint(roof);
  EXPECT_GT(before.x - after.x, 20);
  EXPECT_TRUE(gltest::SameHue(p.At(after.x, after.y), kRedCar));
  // The sky above the lot, under the bar.
  EXPECT_LT(gltest::Distance(p.At(270, static_cast<float>(p.height) - 100), camera->backgroundColor), 0.05f);
}

// A splash (a camera and an interface, nothing in the scene) shows the camera's background
// everywhere the interface leaves free, as an anti-aliased scene would; the lot that follows it
// is drawn whole, then kept, as if the splash had never been.
TEST_F(GlRendererTest, AnEmptySceneShowsItsBackgroundAndTheSceneAfterItIsDrawnWhole) {
  BuildLot();
  std::vector<GameObject*> scene;  // all but the camera and the interface
  for (GameObject* go : ground->scene()->rootObjects())
    if (go != &camera->gameObject() && !go->GetComponent<Canvas>()) scene.push_back(go);
  for (GameObject* go : scene) go->SetActive(false);
  for (int i = 0; i < 3; ++i) {
    const gltest::Picture p = Draw();
    EXPECT_LT(gltest::Distance(p.At(270, 480), camera->backgroundColor), 0.01f) << "frame " << i;
    EXPECT_LT(gltest::Distance(p.At(3, 3), camera->backgroundColor), 0.01f) << "frame " << i;
    EXPECT_TRUE(gltest::SameHue(p.At(10, static_cast<float>(p.height) - 5), kBar, 0.05f)) << "frame " << i;
  }
  // Nothing but the interface is drawn: no anti-aliasing pass over a picture with no edges.
  const int splashCalls = gl.renderer->stats().drawCalls;
  camera->SetEnabled(false);
  Draw();
  EXPECT_EQ(splashCalls, gl.renderer->stats().drawCalls);
  camera->SetEnabled(true);
  for (GameObject* go : scene) go->SetActive(true);
  gltest::Picture p = Draw();
  EXPECT_EQ(gl.renderer->stats().redrawnPixels, p.width * p.height);
  EXPECT_EQ(DifferingFromFresh(p), 0);
  redCar->transform().SetPosition(redCar->transform().position() + Vector3{0.5f, 0, 0.5f});
  p = Draw();
  EXPECT_LT(gl.renderer->stats().redrawnPixels, p.width * p.height) << "the picture is not kept after the splash";
  EXPECT_EQ(DifferingFromFresh(p), 0);
}

TEST_F(GlRendererTest, WithoutACameraOnlyTheInterfaceIsDrawn) {
  BuildLot();
  camera->SetEnabled(false);
  const gltest::Picture p = Draw();
  EXPECT_LT(gltest::Brightness(p.At(270, 480)), 0.02f);
  EXPECT_TRUE(gltest::SameHue(p.At(10, static_cast<float>(p.height) - 5), kBar, 0.05f));
}

}  // namespace
