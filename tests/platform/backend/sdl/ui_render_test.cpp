// The interface as the renderer draws it, on a portrait canvas scaled from 1080 x 1920: a
// nine-sliced button with an icon and a label, a half-filled gauge and a radial fill, button
// tints and canvas group fades, and a layout that holds on wider and taller windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/backend/sdl/png_file.h"
#include "platform/camera/screen.h"
#include "platform/input/pointer_input.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/platform/backend/sdl/offscreen_gl.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;

namespace {

const Color kFrameBlue{0.2f, 0.4f, 1.0f};
const Color kIconRed{1.0f, 0.1f, 0.1f};
const Color kGaugeGreen{0.2f, 0.9f, 0.3f};
const Color kRingOrange{1.0f, 0.6f, 0.1f};
const Color kLetterYellow{1.0f, 0.9f, 0.1f};

// A square picture: an opaque frame `border` pixels wide in one colour round a white middle, its
// corner pixels clear, so that a corner shows whether it was kept or stretched.
std::shared_ptr<Sprite> FramedSprite(int size, int border, const Color& frame) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      const bool inFrame = x < border || y < border || x >= size - border || y >= size - border;
      const bool corner = (x < 2 || x >= size - 2) && (y < 2 || y >= size - 2);
      const Color c = corner ? Color::Clear() : inFrame ? frame : Color::White();
      p[0] = static_cast<uint8_t>(c.r * 255), p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255), p[3] = static_cast<uint8_t>(c.a * 255);
    }
  auto sprite = Sprite::Whole(Texture::FromPixels(size, size, std::move(rgba)));
  sprite->border = {static_cast<float>(border), static_cast<float>(border), static_cast<float>(border),
                    static_cast<float>(border)};
  return sprite;
}

std::shared_ptr<Sprite> PlainSprite(int w, int h, const Color& c) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = static_cast<uint8_t>(c.r * 255), rgba[i + 1] = static_cast<uint8_t>(c.g * 255);
    rgba[i + 2] = static_cast<uint8_t>(c.b * 255), rgba[i + 3] = 255;
  }
  return Sprite::Whole(Texture::FromPixels(w, h, std::move(rgba)));
}

RectTransform& Layout(GameObject& go, Vector2 anchor, Vector2 position, Vector2 size) {
  auto& rt = static_cast<RectTransform&>(go.transform());
  rt.SetAnchorMin(anchor);
  rt.SetAnchorMax(anchor);
  rt.SetPivot(anchor);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
  return rt;
}

bool Near(const Color& got, const Color& want, float tolerance = 0.08f) {
  return gltest::Distance(got, want) < tolerance * 3;
}

class UiRenderTest : public enginetest::EngineTest {
 protected:
  void Open(int width, int height) {
    gl = std::make_unique<gltest::OffscreenGl>(width, height);
    if (!gl->ok()) GTEST_SKIP() << "no OpenGL context: " << gl->failure;
    Screen::SetSize(gl->window->drawableWidth(), gl->window->drawableHeight());
  }

  // The portrait canvas the game's screens use.
  Transform& MakeCanvas() {
    GameObject* go = CreateUiObject("Canvas");
    go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetScreenMatchMode(ScreenMatchMode::Expand);
    return go->transform();
  }

  Image* AddImage(const char* name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = CreateUiObject(name, &parent);
    Layout(*go, anchor, position, size);
    return go->AddComponent<Image>();
  }

  gltest::Picture Draw(const char* name = "ui") {
    Frames(1);
    gl->renderer->DrawFrame(gl->window->drawableWidth(), gl->window->drawableHeight());
    gltest::Picture p{gl->window->drawableWidth(), gl->window->drawableHeight(), gl->renderer->ReadPixels()};
    // For a look at the picture: VANDREL_RENDER_TEST_OUT=/tmp/out (writes /tmp/out-<name>.png)
    if (const char* out = std::getenv("VANDREL_RENDER_TEST_OUT"))
      WritePng(std::string(out) + "-" + name + ".png", p.width, p.height, p.rgba);
    return p;
  }

  // The pixel at a fraction of a widget's drawn rectangle.
  static Color At(const gltest::Picture& p, const Graphic& g, float fx, float fy) {
    const Rect r = g.rectTransform()->screenRect();
    return p.At(r.x + fx * r.width, r.y + fy * r.height);
  }

  std::unique_ptr<gltest::OffscreenGl> gl;
};

TEST_F(UiRenderTest, SlicedButtonIconLabelGaugeAndRadialFillShowWhereTheCanvasPutsThem) {
  Open(540, 960);
  if (IsSkipped()) return;
  Transform& canvas = MakeCanvas();
  // Scale 0.5: a 16-pixel border is 16 canvas units, 8 screen pixels.
  Image* button = AddImage("Button", canvas, {0.5f, 0.5f}, {0, 300}, {640, 200});
  button->SetSprite(FramedSprite(64, 16, kFrameBlue));
  button->SetType(ImageType::Sliced);
  Image* icon = AddImage("Icon", button->transform(), {0, 0.5f}, {40, 0}, {120, 120});
  icon->SetSprite(PlainSprite(16, 8, kIconRed));  // twice as wide as high
  icon->SetPreserveAspect(true);
  GameObject* labelObject = CreateUiObject("Label", &button->transform());
  Layout(*labelObject, {1, 0.5f}, {-40, 0}, {360, 120});
  auto* label = labelObject->AddComponent<Text>();
  label->SetText("PLAY");
  label->SetFontSize(80);
  label->SetColor(kLetterYellow);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetOutlineWidth(4);
  label->SetOutlineColor({0, 0, 0.3f, 1});

  Image* gaugeFrame = AddImage("GaugeFrame", canvas, {0.5f, 0.5f}, {0, 0}, {800, 80});
  gaugeFrame->SetSprite(FramedSprite(32, 8, kFrameBlue));
  gaugeFrame->SetType(ImageType::Sliced);
  Image* gaugeFill = AddImage("GaugeFill", gaugeFrame->transform(), {0.5f, 0.5f}, {0, 0}, {800, 80});
  gaugeFill->SetColor(kGaugeGreen);
  gaugeFill->SetType(ImageType::Filled);
  gaugeFill->SetFillMethod(FillMethod::Horizontal);
  gaugeFill->SetFillAmount(0.5f);

  Image* ring = AddImage("Countdown", canvas, {0.5f, 0.5f}, {0, -400}, {400, 400});
  ring->SetColor(kRingOrange);
  ring->SetType(ImageType::Filled);
  ring->SetFillMethod(FillMethod::Radial360);
  ring->SetFillOrigin(2);  // from the top, clockwise
  ring->SetFillAmount(0.25f);

  const gltest::Picture p = Draw("fixture");
  // Where the canvas puts the button: centred, 300 units (150 pixels) above the middle, 320 x 100.
  const Rect b = button->rectTransform()->screenRect();
  EXPECT_NEAR(b.x, 110, 0.5f);
  EXPECT_NEAR(b.y, 580, 0.5f);
  EXPECT_NEAR(b.width, 320, 0.5f);
  EXPECT_NEAR(b.height, 100, 0.5f);
  const float midY = b.y + b.height / 2;
  // Sliced: the frame keeps its 8 pixels on the long sides (stretched it would be 80 wide) and
  // its clear corner stays a corner.
  EXPECT_TRUE(Near(p.At(b.x + 3, midY), kFrameBlue)) << "left edge";
  EXPECT_TRUE(Near(p.At(b.x + 12, b.y + 50), Color::White())) << "inside the frame, beside the icon";
  EXPECT_TRUE(Near(p.At(b.xMax() - 3, midY), kFrameBlue)) << "right edge";
  EXPECT_TRUE(Near(p.At(b.x + b.width / 2, b.y + 3), kFrameBlue)) << "bottom edge";
  EXPECT_TRUE(Near(p.At(b.x + 0.3f, b.y + 0.3f), Color::Black())) << "the clear corner";
  // The icon keeps its 2:1 sprite in its square: red across the middle, the button above it.
  EXPECT_TRUE(Near(At(p, *icon, 0.5f, 0.5f), kIconRed));
  EXPECT_TRUE(Near(At(p, *icon, 0.5f, 0.9f), Color::White())) << "above the letterboxed icon";
  // The label: yellow letters with a dark rim, all inside its rectangle.
  int lettersIn = 0, lettersOut = 0, rim = 0;
  const Rect l = label->rectTransform()->screenRect();
  for (float x = b.x; x < b.xMax(); x += 1)
    for (float y = b.y; y < b.yMax(); y += 1) {
      const Color c = p.At(x, y);
      const bool inLabel = l.Contains({x, y});
      if (Near(c, kLetterYellow, 0.05f)) ++(inLabel ? lettersIn : lettersOut);
      if (inLabel && Near(c, {0, 0, 0.3f}, 0.08f)) ++rim;
    }
  EXPECT_GT(lettersIn, 300);
  EXPECT_EQ(lettersOut, 0);
  EXPECT_GT(rim, 150) << "no outline round the letters";

  // The gauge: green over its left half, the frame's white middle over the right.
  EXPECT_TRUE(Near(At(p, *gaugeFill, 0.25f, 0.5f), kGaugeGreen));
  EXPECT_TRUE(Near(At(p, *gaugeFill, 0.45f, 0.5f), kGaugeGreen));
  EXPECT_TRUE(Near(At(p, *gaugeFill, 0.55f, 0.5f), Color::White()));
  EXPECT_TRUE(Near(At(p, *gaugeFill, 0.995f, 0.5f), kFrameBlue));

  // A quarter from the top, clockwise: only the upper right quadrant.
  const struct {
    float fx, fy;
    bool filled;
  } quadrants[] = {{0.75f, 0.75f, true}, {0.25f, 0.75f, false}, {0.25f, 0.25f, false}, {0.75f, 0.25f, false}};
  for (const auto& q : quadrants)
    EXPECT_EQ(Near(At(p, *ring, q.fx, q.fy), kRingOrange), q.filled) << q.fx << ", " << q.fy;
}

TEST_F(UiRenderTest, ButtonTintsAndCanvasGroupFadesShowInTheDrawnColour) {
  Open(540, 960);
  if (IsSkipped()) return;
  Transform& canvas = MakeCanvas();
  const Color red{1, 0, 0};
  const auto button = [&](const char* name, float x) {
    Image* image = AddImage(name, canvas, {0.5f, 0.5f}, {x, 200}, {200, 200});
    image->SetColor(red);
    auto* b = image->gameObject().AddComponent<Button>();
    b->SetPressedColor({0.5f, 0.5f, 0.5f, 1});
    b->SetDisabledColor({1, 1, 1, 0.25f});
    return b;
  };
  Button* normal = button("Normal", -300);
  Button* pressed = button("Pressed", 0);
  Button* disabled = button("Disabled", 300);
  disabled->SetInteractable(false);
  Image* faded = AddImage("Faded", canvas, {0.5f, 0.5f}, {0, -200}, {200, 200});
  faded->SetColor(red);
  faded->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);

  const Rect r = pressed->GetComponent<Image>()->rectTransform()->screenRect();
  PointerInput::Current().QueueDown(r.center());  // held down while drawn
  const gltest::Picture p = Draw("tints");
  ASSERT_TRUE(pressed->isPressed());
  const struct {
    const char* what;
    const Graphic* graphic;
    Color expected;  // over the black of a frame without a camera
  } cases[] = {
      {"normal", normal->GetComponent<Image>(), red},
      {"pressed: times the pressed colour", pressed->GetComponent<Image>(), {0.5f, 0, 0}},
      {"disabled: a quarter of its alpha", disabled->GetComponent<Image>(), {0.25f, 0, 0}},
      {"half faded by its group", faded, {0.5f, 0, 0}},
  };
  for (const auto& c : cases) {
    const Color got = At(p, *c.graphic, 0.5f, 0.5f);
    EXPECT_TRUE(Near(got, c.expected, 0.04f)) << c.what << ": " << got.r << " " << got.g << " " << got.b;
  }
}

// A HUD-like layout on windows of other shapes: the canvas keeps the whole 1080 x 1920 reference
// on screen, widgets pinned to corners and edges follow them, and a press lands on what is drawn.
class UiResizeTest : public UiRenderTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(UiResizeTest, AnchoredWidgetsFollowTheWindowAndTakeTheirPresses) {
  const auto [width, height] = GetParam();
  Open(width, height);
  if (IsSkipped()) return;
  Transform& canvas = MakeCanvas();
  const float scale = std::min(width / 1080.0f, height / 1920.0f);
  const struct {
    const char* name;
    Vector2 anchor;
    Color color;
  } corners[] = {{"TopLeft", {0, 1}, {1, 0, 0}},
                 {"TopRight", {1, 1}, {0, 1, 0}},
                 {"BottomLeft", {0, 0}, {0, 0, 1}},
                 {"BottomRight", {1, 0}, {1, 1, 0}},
                 {"Centre", {0.5f, 0.5f}, {1, 0, 1}}};
  std::vector<Image*> images;
  for (const auto& c : corners) {
    // 40 units in from the edges it is pinned to.
    const Vector2 inward{c.anchor.x == 0 ? 40.0f : c.anchor.x == 1 ? -40.0f : 0.0f,
                         c.anchor.y == 0 ? 40.0f : c.anchor.y == 1 ? -40.0f : 0.0f};
    Image* image = AddImage(c.name, canvas, c.anchor, inward, {200, 160});
    image->SetColor(c.color);
    images.push_back(image);
  }
  // A bar along the bottom edge, as wide as the window.
  GameObject* bar = CreateUiObject("Bar", &canvas);
  auto& barRect = static_cast<RectTransform&>(bar->transform());
  barRect.SetAnchorMin({0, 0});
  barRect.SetAnchorMax({1, 0});
  barRect.SetPivot({0.5f, 0});
  barRect.SetSizeDelta({0, 20});
  bar->AddComponent<Image>()->SetColor({0, 1, 1});
  auto* centreButton = images.back()->gameObject().AddComponent<Button>();
  int clicks = 0;
  centreButton->AddClickListener([&] { ++clicks; });

  const gltest::Picture p = Draw(("resize-" + std::to_string(width) + "x" + std::to_string(height)).c_str());
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float in = 40 * scale, boxW = 200 * scale, boxH = 160 * scale;
  const Vector2 expectedCentres[] = {{in + boxW / 2, h - in - boxH / 2},
                                     {w - in - boxW / 2, h - in - boxH / 2},
                                     {in + boxW / 2, in + boxH / 2},
                                     {w - in - boxW / 2, in + boxH / 2},
                                     {w / 2, h / 2}};
  for (size_t i = 0; i < images.size(); ++i) {
    SCOPED_TRACE(corners[i].name);
    const Rect r = images[i]->rectTransform()->screenRect();
    EXPECT_NEAR(r.center().x, expectedCentres[i].x, 0.5f);
    EXPECT_NEAR(r.center().y, expectedCentres[i].y, 0.5f);
    EXPECT_NEAR(r.width, boxW, 0.5f);
    const Vector2 c = expectedCentres[i];
    EXPECT_TRUE(Near(p.At(c.x, c.y), corners[i].color));
    EXPECT_FALSE(Near(p.At(c.x, c.y + boxH * 0.5f + 3), corners[i].color)) << "taller than it should be";
  }
  EXPECT_TRUE(Near(p.At(1, 2), {0, 1, 1})) << "bar at the left end";
  EXPECT_TRUE(Near(p.At(w - 2, 2), {0, 1, 1})) << "bar at the right end";

  PointerInput::Current().QueueDown(expectedCentres[4]);
  PointerInput::Current().QueueUp(expectedCentres[4]);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  PointerInput::Current().QueueDown({expectedCentres[4].x + boxW, expectedCentres[4].y});  // beside it
  PointerInput::Current().QueueUp({expectedCentres[4].x + boxW, expectedCentres[4].y});
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, UiResizeTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(960, 720),
                                           std::make_pair(540, 1200)),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
