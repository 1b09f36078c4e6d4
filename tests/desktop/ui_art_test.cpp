// The interface's art of content/Sprites/UI as the renderer draws it: every picture the screens
// need is there, the sliced ones have borders, and each shows on a contact sheet, with a few of
// them put together as the screens use them.
//   VANDREL_UI_ART_OUT=docs/screenshots/ui_art.png ./build/tests/desktop_tests --gtest_filter='UiArt*'
// writes the sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/sdl/png_file.h"
#include "platform/camera/screen.h"
#include "platform/content/asset_store.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/platform/backend/sdl/offscreen_gl.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;

namespace {

// The height is worked out from the table: its pictures fill eight rows of 196, so the last row's
// cells begin at y = 1916 - 1568 = 348 and its art at 390. Compositions fills the space below, its
// highest piece being the ribbon, whose rectangle ends at 360. The last row holds four narrow
// cells, so two more fit; a ninth row would be drawn over the compositions.
constexpr int kSheetWidth = 1080, kSheetHeight = 1916;
// kCell is the least width of a cell, which puts six narrow ones in a row of 1080.
constexpr float kCell = 180, kCellHeight = 196;
// Used both as the backdrop and as the colour the pixel check measures against, so the two cannot
// drift apart.
const Color kGround{0.6f, 0.65f, 0.74f};  // the lot's asphalt
const Color kInk{0.16f, 0.19f, 0.28f};

// What the screens are built from; sliced pictures must carry borders, and show on the sheet at
// a size they are used at, larger than their own.
const struct {
  // The asset's name under Sprites/UI/, also used for the widget and for the caption under it.
  const char* name;
  bool sliced;
  // The size on the sheet in pixels, not the picture's own; it also widens the cell when it is
  // over 140.
  Vector2 shown;
} kRequiredArt[] = {
    {"button_green", true, {300, 110}},  {"button_blue", true, {300, 110}},   {"button_yellow", true, {300, 110}},
    {"button_orange", true, {300, 110}}, {"button_red", true, {300, 110}},    {"button_white", true, {300, 110}},
    {"gauge_frame", true, {320, 40}},    {"gauge_fill", false, {320, 40}},     {"panel", true, {320, 150}},
    {"ribbon", true, {340, 130}},        {"icon_undo", false, {128, 128}},    {"icon_reset", false, {128, 128}},
    {"icon_shop", false, {128, 128}},    {"icon_skip", false, {128, 128}},    {"icon_play", false, {128, 128}},
    {"icon_settings", false, {128, 128}}, {"icon_sound_on", false, {128, 128}}, {"icon_sound_off", false, {128, 128}},
    {"icon_vibration_on", false, {128, 128}}, {"icon_vibration_off", false, {128, 128}},
    {"icon_close", false, {128, 128}},   {"icon_pause", false, {128, 128}},   {"icon_next", false, {128, 128}},
    {"icon_video", false, {128, 128}},   {"icon_lock", false, {128, 128}},    {"icon_finger", false, {128, 128}},
    {"icon_marks_on", false, {128, 128}}, {"icon_marks_off", false, {128, 128}},
    {"badge_video", false, {128, 128}},  {"coin", false, {128, 128}},         {"countdown_ring", false, {128, 128}},
    {"star", false, {128, 128}},         {"sparkle", false, {128, 128}},      {"rays", false, {128, 128}},
    {"glow", false, {128, 128}},
};

class UiArtTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    gl = std::make_unique<gltest::OffscreenGl>(kSheetWidth, kSheetHeight);
    // The skip leaves SetUp before canvas is set; googletest then leaves out the test body too, so
    // the null pointer is never used.
    if (!gl->ok()) GTEST_SKIP() << "no OpenGL context: " << gl->failure;
    Screen::SetSize(gl->window->drawableWidth(), gl->window->drawableHeight());
    GameObject* go = CreateUiObject("Sheet");
    go->AddComponent<Canvas>();  // no scaler: canvas units are pixels
    canvas = &go->transform();
    // Made before any picture, so that it lies behind them all.
    Place(Add<Image>("Ground", *canvas), {0, 0}, {kSheetWidth, kSheetHeight})->SetColor(kGround);
  }

  // The new object becomes a child of parent, so handing in a button's transform nests the widget
  // in that button and makes Place count from the button's corner.
  template <class T>
  T* Add(const char* name, Transform& parent) {
    return CreateUiObject(name, &parent)->AddComponent<T>();
  }
  // Lower-left corner and size in pixels from the parent's lower-left corner.
  template <class T>
  static T* Place(T* widget, Vector2 at, Vector2 size) {
    // The cast is unchecked: it holds because Add makes its objects with CreateUiObject. A widget
    // on an object with a plain Transform must not be passed here.
    auto& rt = static_cast<RectTransform&>(widget->transform());
    // With both anchors on one point the size delta is the size itself, and with the pivot at zero
    // the anchored position is the lower-left corner.
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition(at);
    rt.SetSizeDelta(size);
    return widget;
  }
  static std::shared_ptr<Sprite> Art(const std::string& name) {
    return AssetStore::Current().Load<Sprite>("Sprites/UI/" + name);
  }
  // The text is centred in the given rectangle. The widget is returned so that a caller can add an
  // outline or a shadow in the same statement.
  Text* Label(Transform& parent, const std::string& text, Vector2 at, Vector2 size, int fontSize, Color color) {
    Text* t = Place(Add<Text>("Label", parent), at, size);
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(TextAnchor::MiddleCenter);
    return t;
  }
  Image* Picture(Transform& parent, const std::string& name, Vector2 at, Vector2 size, Color color = Color::White()) {
    Image* image = Place(Add<Image>(name.c_str(), parent), at, size);
    image->SetSprite(Art(name));
    // The left border alone decides between sliced and simple; the test checks all four sides. A
    // sprite that failed to load gives a simple image instead of a null access.
    image->SetType(image->sprite() && image->sprite()->border.x > 0 ? ImageType::Sliced : ImageType::Simple);
    image->SetPreserveAspect(true);
    image->SetColor(color);
    return image;
  }

  // A few pictures put together as the screens use them, along the bottom of the sheet.
  void Compositions() {
    Transform& row = *canvas;
    Image* play = Picture(row, "button_green", {30, 170}, {300, 120});
    // Positions count from the button, so {24, 22} inside the button at {30, 170} lands at {54,
    // 192} on the sheet.
    Picture(play->transform(), "icon_play", {24, 22}, {70, 70});
    Text* label = Label(play->transform(), "PLAY", {90, 16}, {200, 80}, 52, Color::White());
    label->SetOutlineWidth(3);
    Image* skip = Picture(row, "button_orange", {30, 30}, {300, 120});
    Picture(skip->transform(), "icon_skip", {24, 22}, {70, 70});
    Label(skip->transform(), "SKIP", {90, 16}, {200, 80}, 52, Color::White())->SetShadowOffset({0, -4});
    Picture(skip->transform(), "badge_video", {250, 80}, {64, 64});

    Image* card = Picture(row, "panel", {360, 20}, {380, 300});
    // At 420 wide on a panel of 380 the ribbon sticks out 20 on either side, and its top at 210 +
    // 130 = 340 rises 40 above the panel's 300.
    Image* ribbon = Picture(card->transform(), "ribbon", {-20, 210}, {420, 130}, {0.25f, 0.78f, 0.36f});
    Label(ribbon->transform(), "Level 5 Passed!", {60, 40}, {300, 76}, 34, Color::White())->SetOutlineWidth(2);
    Image* frame = Picture(card->transform(), "gauge_frame", {30, 120}, {320, 40});
    Image* fill = Picture(frame->transform(), "gauge_fill", {0, 0}, {320, 40}, {0.98f, 0.8f, 0.18f});
    // Picture has already picked a type and kept the aspect, so these overrides must follow it.
    // The fill takes the frame's whole rectangle, and 0.6 agrees with the label "60 / 100".
    fill->SetType(ImageType::Filled);
    fill->SetPreserveAspect(false);
    fill->SetFillAmount(0.6f);
    Label(card->transform(), "60 / 100", {40, 62}, {300, 44}, 30, kInk);

    Image* coinBack = Picture(row, "button_white", {770, 230}, {280, 80});
    Picture(coinBack->transform(), "coin", {10, 10}, {60, 60});
    Label(coinBack->transform(), "1234", {80, 6}, {180, 68}, 44, kInk);
    // The same ring twice in one place: a faint whole one as the track, then the coloured one over
    // it, filled to 0.7.
    Picture(row, "countdown_ring", {770, 30}, {180, 180}, {0, 0, 0, 0.25f});
    Image* ring = Picture(row, "countdown_ring", {770, 30}, {180, 180}, {1.0f, 0.58f, 0.16f});
    ring->SetType(ImageType::Filled);
    ring->SetFillMethod(FillMethod::Radial360);
    ring->SetFillOrigin(2);
    ring->SetFillAmount(0.7f);
    Label(row, "4", {770, 30}, {180, 180}, 90, Color::White())->SetOutlineWidth(3);
    Picture(row, "star", {960, 120}, {90, 90});
    Picture(row, "sparkle", {950, 40}, {60, 60});
    Picture(row, "sparkle", {1010, 190}, {44, 44});
  }

  std::unique_ptr<gltest::OffscreenGl> gl;
  Transform* canvas = nullptr;
};

// Lays out every picture first and notes where it went, then draws the sheet once and judges all
// areas from that single image.
TEST_F(UiArtTest, EveryPictureOfTheScreensIsThereAndShowsOnTheSheet) {
  struct Cell {
    std::string name;
    Rect area;
  };
  std::vector<Cell> cells;
  // The pen: x is the left edge of the next cell and top the upper edge of the current row. Since
  // y grows upwards, rows go down by subtracting.
  float x = 0, top = kSheetHeight;
  for (size_t i = 0; i < std::size(kRequiredArt); ++i) {
    const auto& art = kRequiredArt[i];
    SCOPED_TRACE(art.name);
    const std::shared_ptr<Sprite> sprite = Art(art.name);
    ASSERT_NE(sprite, nullptr) << "run tools/make_sprites.sh";
    const Vector4& b = sprite->border;
    // A sliced picture needs a border on all four sides; for an unsliced one it is enough that one
    // side has none.
    EXPECT_EQ(art.sliced, b.x > 0 && b.y > 0 && b.z > 0 && b.w > 0);
    // Left to right in rows, each picture in the middle of its cell above its name.
    const float width = std::max(kCell, art.shown.x + 40);
    // Both assignments belong to the if. Three buttons of 340 reach 1020 and a fourth would reach
    // 1360, so it opens a row; the gauges and the panel, 360 each, fill exactly 1080 and stay
    // together.
    if (x + width > kSheetWidth) x = 0, top -= kCellHeight;
    const Vector2 corner{x, top - kCellHeight};
    x += width;
    // A button of 300 x 110 in its cell of 340 starts 20 from the left and 36 + 15 = 51 from the
    // bottom, clear of the caption, which ends at 32.
    const Vector2 at{corner.x + (width - art.shown.x) / 2, corner.y + 36 + (140 - art.shown.y) / 2};
    Picture(*canvas, art.name, at, art.shown);
    Label(*canvas, art.name, {corner.x, corner.y + 6}, {width, 26}, 18, kInk);
    cells.push_back({art.name, {at.x, at.y, art.shown.x, art.shown.y}});
  }
  Compositions();

  Frames(1);
  gl->renderer->DrawFrame(kSheetWidth, kSheetHeight);
  const gltest::Picture p{kSheetWidth, kSheetHeight, gl->renderer->ReadPixels()};
  // Written before the pixel check, so a run that fails there still leaves a sheet to look at.
  if (const char* out = std::getenv("VANDREL_UI_ART_OUT")) WritePng(out, p.width, p.height, p.rgba);

  // Each picture changes a good part of its cell from the ground's colour.
  for (const Cell& c : cells) {
    // Every second pixel is sampled each way: an area of 128 x 128 gives 4096 samples, of which
    // more than 409 must differ from the ground.
    int changed = 0, total = 0;
    for (float x = c.area.x; x < c.area.xMax(); x += 2)
      for (float y = c.area.y; y < c.area.yMax(); y += 2, ++total)
        if (gltest::Distance(p.At(x, y), kGround) > 0.3f) ++changed;
    EXPECT_GT(changed, total / 10) << c.name << " hardly shows";
  }
}

}  // namespace
