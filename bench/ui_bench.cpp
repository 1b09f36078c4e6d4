// Drawing a HUD-sized interface (22 graphics of the shipped art: a level label, a progress gauge
// with its level numbers, a coin counter, a settings button and four buttons with icons) at
// 540 x 960, with the renderer's default settings (4x multisampling), in an offscreen GL
// context unless a video driver is chosen (Mesa's llvmpipe here: a software renderer). Run them
// with
//   ./build/bench/vandrel_bench --benchmark_filter=Ui
#include <benchmark/benchmark.h>

#include "paired_draws.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/sdl/font_atlas.h"
#include "platform/backend/sdl/gl_renderer.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/backend/sdl/ui_geometry.h"
#include "platform/camera/screen.h"
#include "platform/content/asset_store.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

using namespace engine;

namespace {

const Color kInk{0.16f, 0.19f, 0.28f};

class HudBuilder {
 public:
  explicit HudBuilder(Transform& canvas) : canvas_(canvas) {}

  Image* Picture(const char* sprite, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size,
                 Color color = Color::White()) {
    GameObject* go = CreateUiObject(sprite, parent ? parent : &canvas_);
    Place(*go, anchor, at, size);
    auto* image = go->AddComponent<Image>();
    image->SetSprite(AssetStore::Current().Load<Sprite>(std::string("Sprites/UI/") + sprite));
    if (image->sprite() && image->sprite()->border.x > 0) image->SetType(ImageType::Sliced);
    image->SetColor(color);
    return image;
  }
  Text* Label(const char* text, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size, int fontSize,
              Color color) {
    GameObject* go = CreateUiObject("Label", parent ? parent : &canvas_);
    Place(*go, anchor, at, size);
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    return label;
  }
  // A square button with an icon in the middle.
  Image* IconButton(const char* button, const char* icon, Vector2 anchor, Vector2 at) {
    Image* back = Picture(button, nullptr, anchor, at, {170, 170});
    Picture(icon, &back->transform(), {0.5f, 0.5f}, {0, 8}, {110, 110});
    return back;
  }

 private:
  static void Place(GameObject& go, Vector2 anchor, Vector2 at, Vector2 size) {
    auto& rt = static_cast<RectTransform&>(go.transform());
    rt.SetAnchorMin(anchor);
    rt.SetAnchorMax(anchor);
    rt.SetPivot(anchor);
    rt.SetAnchoredPosition(at);
    rt.SetSizeDelta(size);
  }
  Transform& canvas_;
};

GameObject* BuildHud() {
  GameObject* root = CreateUiObject("Hud");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>()->SetScreenMatchMode(ScreenMatchMode::Expand);
  HudBuilder hud(root->transform());
  const Vector2 top{0.5f, 1}, bottomLeft{0, 0}, bottomRight{1, 0};
  hud.Label("LEVEL 12", nullptr, top, {0, -90}, {600, 100}, 64, Color::White())->SetOutlineWidth(3);
  Image* gauge = hud.Picture("gauge_frame", nullptr, top, {0, -210}, {560, 70});
  Image* fill = hud.Picture("gauge_fill", &gauge->transform(), {0.5f, 0.5f}, {0, 0}, {560, 70}, {0.25f, 0.78f, 0.36f});
  fill->SetType(ImageType::Filled);
  fill->SetFillAmount(0.4f);
  for (float side : {-1.0f, 1.0f}) {
    Image* circle = hud.Picture("button_white", nullptr, top, {side * 340, -200}, {100, 100});
    hud.Label(side < 0 ? "12" : "13", &circle->transform(), {0.5f, 0.5f}, {0, 4}, {100, 90}, 44, kInk);
  }
  Image* coins = hud.Picture("button_white", nullptr, {1, 1}, {-30, -40}, {260, 90});
  hud.Picture("coin", &coins->transform(), {0, 0.5f}, {10, 4}, {70, 70});
  hud.Label("1234", &coins->transform(), {1, 0.5f}, {-16, 4}, {170, 80}, 44, kInk);
  Image* settings = hud.Picture("button_white", nullptr, {0, 1}, {30, -40}, {110, 110});
  hud.Picture("icon_settings", &settings->transform(), {0.5f, 0.5f}, {0, 6}, {80, 80}, kInk);
  hud.IconButton("button_blue", "icon_undo", bottomLeft, {40, 60});
  hud.IconButton("button_blue", "icon_reset", bottomLeft, {240, 60});
  hud.IconButton("button_green", "icon_shop", bottomRight, {-40, 60});
  Image* skip = hud.Picture("button_orange", nullptr, {0.5f, 0}, {160, 280}, {300, 130});
  hud.Picture("icon_skip", &skip->transform(), {0, 0.5f}, {20, 6}, {80, 80});
  hud.Label("SKIP", &skip->transform(), {1, 0.5f}, {-24, 6}, {180, 90}, 52, Color::White())->SetShadowOffset({0, -4});
  hud.Picture("badge_video", &skip->transform(), {1, 1}, {24, 24}, {70, 70});
  return root;
}

// Its own engine, window and context, for the length of one benchmark (the engine before it is
// current again afterwards).
struct DrawnHud {
  Engine engine;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<GlRenderer> renderer;
  std::string error;
  Ref<GameObject> hudRoot;

  DrawnHud() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    window = SdlWindow::Open(settings, error);
    if (window) renderer = GlRenderer::Create({}, error);
    if (!renderer) return;
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    AssetStore::Current().SetRoot(AssetStore::DefaultRoot());
    hudRoot = BuildHud();
    engine.Step(1.0 / 60.0);
  }
  void Draw() {
    renderer->DrawFrame(window->drawableWidth(), window->drawableHeight());
    renderer->Finish();
  }
  void ShowHud(bool on) {
    if (GameObject* root = hudRoot.Get()) root->SetActive(on);
  }
};

// Frames with the HUD, each next to a frame without it (no camera: clearing, the multisample
// resolve and waiting for the GPU only).
void BM_DrawUiHud(benchmark::State& state) {
  DrawnHud hud;
  if (!hud.renderer) return state.SkipWithError(("no renderer: " + hud.error).c_str());
  TimePairedDraws(state, [&hud] { hud.Draw(); }, [&hud](bool on) { hud.ShowHud(on); });
  state.counters["draw_calls"] = hud.renderer->stats().drawCalls;
  state.counters["widgets"] = static_cast<double>(UiSystem::Current().DrawList().size());
}
BENCHMARK(BM_DrawUiHud)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The CPU's part: the draw list and its triangles.
void BM_UiGeometryHud(benchmark::State& state) {
  DrawnHud hud;
  if (!hud.renderer) return state.SkipWithError(("no renderer: " + hud.error).c_str());
  std::unique_ptr<FontAtlas> font = FontAtlas::Load(RendererSettings{}.fontFile);
  UiGeometry geometry;
  for (auto _ : state) {
    BuildUiGeometry(UiSystem::Current().DrawList(), font.get(), geometry);
    benchmark::DoNotOptimize(geometry.indices.data());
  }
  state.counters["triangles"] = static_cast<double>(geometry.indices.size() / 3);
}
BENCHMARK(BM_UiGeometryHud)->Unit(benchmark::kMicrosecond);

}  // namespace
