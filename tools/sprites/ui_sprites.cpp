#include "ui_sprites.h"

#include <cmath>
#include <utility>
#include <vector>

#include "paint_canvas.h"
#include "palette.h"
#include "sprite_atlas.h"

namespace {

using paint::Canvas;
using paint::Rgba;
using paint::Shape;

constexpr float kPi = 3.14159265f;
// Every icon casts the same soft shadow, so they read on light and dark buttons alike.
constexpr Rgba kIconShadow{0.1f, 0.12f, 0.2f, 0.35f};

// A polygon with its corners rounded: the corners given are moved in by `radius` first.
Shape RoundedPolygon(std::vector<float> xy, float radius) {
  const size_t n = xy.size() / 2;
  float cx = 0, cy = 0;
  for (size_t i = 0; i < n; ++i) cx += xy[2 * i] / n, cy += xy[2 * i + 1] / n;
  std::vector<float> inner(xy.size());
  for (size_t i = 0; i < n; ++i) {
    const float dx = cx - xy[2 * i], dy = cy - xy[2 * i + 1], len = std::sqrt(dx * dx + dy * dy);
    const float k = len > 0 ? std::min(radius * 1.8f, len * 0.5f) / len : 0;
    inner[2 * i] = xy[2 * i] + dx * k;
    inner[2 * i + 1] = xy[2 * i + 1] + dy * k;
  }
  std::vector<Shape> parts{paint::Polygon(inner)};
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    parts.push_back(paint::Capsule(inner[2 * j], inner[2 * j + 1], inner[2 * i], inner[2 * i + 1], radius));
  return paint::Union(std::move(parts));
}

// An arc with round ends.
Shape RoundArc(float cx, float cy, float r0, float r1, float a0, float a1) {
  const float mid = (r0 + r1) / 2, cap = (r1 - r0) / 2;
  const auto end = [&](float a) {
    return paint::Circle(cx + mid * std::cos(a * kPi / 180), cy - mid * std::sin(a * kPi / 180), cap);
  };
  return paint::Union({paint::Arc(cx, cy, r0, r1, a0, a1), end(a0), end(a1)});
}

// A star of `points` tips round (cx, cy), one tip straight up.
std::vector<float> StarCorners(float cx, float cy, int points, float outer, float inner) {
  std::vector<float> xy;
  for (int i = 0; i < points * 2; ++i) {
    const float a = 90 + 180.0f * i / points, r = i % 2 ? inner : outer;
    xy.push_back(cx + r * std::cos(a * kPi / 180));
    xy.push_back(cy - r * std::sin(a * kPi / 180));
  }
  return xy;
}

// White icons on a clear 128 x 128 picture, tinted by whatever shows them.
void Icon(paint::SpriteAtlas& atlas, const std::string& name, const Shape& shape) {
  Canvas c(128);
  c.Shadow(kIconShadow, shape, 0, 0.03f, 2);
  c.Fill(palette::kWhite, shape);
  atlas.Add(name, std::move(c));
}

Shape Speaker() {
  return RoundedPolygon({0.12f, 0.38f, 0.27f, 0.38f, 0.46f, 0.2f, 0.46f, 0.8f, 0.27f, 0.62f, 0.12f, 0.62f}, 0.03f);
}

Shape Phone() {
  return paint::Union({paint::Minus(paint::RoundRect(0.34f, 0.16f, 0.66f, 0.84f, 0.07f),
                                    paint::RoundRect(0.4f, 0.24f, 0.6f, 0.7f, 0.02f)),
                       paint::Circle(0.5f, 0.77f, 0.03f)});
}

// Two quavers joined by a beam.
Shape Note() {
  return paint::Union({paint::Circle(0.3f, 0.72f, 0.1f), paint::Circle(0.68f, 0.64f, 0.1f),
                       paint::RectShape(0.33f, 0.26f, 0.4f, 0.72f), paint::RectShape(0.71f, 0.18f, 0.78f, 0.64f),
                       paint::Polygon({0.33f, 0.26f, 0.78f, 0.18f, 0.78f, 0.3f, 0.33f, 0.38f})});
}

Shape Camera() {
  return paint::Union({paint::RoundRect(0.2f, 0.33f, 0.6f, 0.67f, 0.07f),
                       RoundedPolygon({0.58f, 0.46f, 0.82f, 0.32f, 0.82f, 0.68f, 0.58f, 0.54f}, 0.025f)});
}

// The colour marks' four shapes: circle, square, triangle and diamond, two by two.
Shape MarkShapes() {
  return paint::Union({paint::Circle(0.31f, 0.31f, 0.15f), paint::RoundRect(0.55f, 0.17f, 0.83f, 0.45f, 0.03f),
                       RoundedPolygon({0.31f, 0.55f, 0.47f, 0.83f, 0.15f, 0.83f}, 0.03f),
                       RoundedPolygon({0.69f, 0.53f, 0.86f, 0.69f, 0.69f, 0.86f, 0.52f, 0.69f}, 0.03f)});
}

void Icons(paint::SpriteAtlas& atlas) {
  using namespace paint;
  // Over the top from the lower right, the head on the left pointing down: back one step.
  Icon(atlas, "icon_undo",
       Union({RoundArc(0.56f, 0.58f, 0.19f, 0.3f, -50, 178), RoundedPolygon({0.12f, 0.5f, 0.46f, 0.5f, 0.29f, 0.76f}, 0.03f)}));
  // Round clockwise from the top, the head in the gap: start again.
  Icon(atlas, "icon_reset",
       Union({Arc(0.5f, 0.54f, 0.19f, 0.3f, 95, 395), Circle(0.5f + 0.245f * std::cos(35 * kPi / 180),
                                                               0.54f - 0.245f * std::sin(35 * kPi / 180), 0.055f),
              RoundedPolygon({0.46f, 0.1f, 0.46f, 0.48f, 0.7f, 0.29f}, 0.03f)}));
  // A car from the side: the skins.
  const Shape body = Union({RoundRect(0.1f, 0.46f, 0.9f, 0.7f, 0.08f),
                            RoundedPolygon({0.26f, 0.5f, 0.36f, 0.28f, 0.64f, 0.28f, 0.76f, 0.5f}, 0.04f)});
  const Shape windows = Union({Polygon({0.35f, 0.46f, 0.41f, 0.34f, 0.48f, 0.34f, 0.48f, 0.46f}),
                               Polygon({0.53f, 0.46f, 0.53f, 0.34f, 0.6f, 0.34f, 0.67f, 0.46f})});
  const Shape wheelGaps = Union({Circle(0.3f, 0.7f, 0.135f), Circle(0.7f, 0.7f, 0.135f)});
  const Shape wheels = Minus(Union({Circle(0.3f, 0.7f, 0.1f), Circle(0.7f, 0.7f, 0.1f)}),
                             Union({Circle(0.3f, 0.7f, 0.035f), Circle(0.7f, 0.7f, 0.035f)}));
  Icon(atlas, "icon_shop", Union({Minus(body, Union({windows, wheelGaps})), wheels}));
  Icon(atlas, "icon_skip",
       Union({RoundedPolygon({0.12f, 0.27f, 0.12f, 0.73f, 0.44f, 0.5f}, 0.03f),
              RoundedPolygon({0.42f, 0.27f, 0.42f, 0.73f, 0.74f, 0.5f}, 0.03f), RoundRect(0.75f, 0.27f, 0.86f, 0.73f, 0.03f)}));
  Icon(atlas, "icon_play", RoundedPolygon({0.3f, 0.18f, 0.3f, 0.82f, 0.84f, 0.5f}, 0.05f));
  std::vector<Shape> gear{Circle(0.5f, 0.5f, 0.28f)};
  for (int k = 0; k < 8; ++k) gear.push_back(Turned(RoundRect(0.43f, 0.1f, 0.57f, 0.32f, 0.03f), 0.5f, 0.5f, 45.0f * k));
  Icon(atlas, "icon_settings", Minus(Union(gear), Circle(0.5f, 0.5f, 0.12f)));
  Icon(atlas, "icon_sound_on",
       Union({Speaker(), RoundArc(0.46f, 0.5f, 0.14f, 0.2f, -45, 45), RoundArc(0.46f, 0.5f, 0.27f, 0.33f, -50, 50)}));
  Icon(atlas, "icon_sound_off",
       Union({Speaker(), Capsule(0.6f, 0.37f, 0.84f, 0.63f, 0.045f), Capsule(0.84f, 0.37f, 0.6f, 0.63f, 0.045f)}));
  Icon(atlas, "icon_music_on", Note());
  Icon(atlas, "icon_music_off",
       Union({Minus(Note(), Capsule(0.16f, 0.16f, 0.84f, 0.84f, 0.085f)), Capsule(0.16f, 0.16f, 0.84f, 0.84f, 0.045f)}));
  Icon(atlas, "icon_vibration_on",
       Union({Phone(), Capsule(0.24f, 0.36f, 0.24f, 0.64f, 0.03f), Capsule(0.13f, 0.42f, 0.13f, 0.58f, 0.03f),
              Capsule(0.76f, 0.36f, 0.76f, 0.64f, 0.03f), Capsule(0.87f, 0.42f, 0.87f, 0.58f, 0.03f)}));
  Icon(atlas, "icon_vibration_off",
       Union({Minus(Phone(), Capsule(0.2f, 0.2f, 0.8f, 0.8f, 0.085f)), Capsule(0.2f, 0.2f, 0.8f, 0.8f, 0.045f)}));
  Icon(atlas, "icon_marks_on", MarkShapes());
  Icon(atlas, "icon_marks_off",
       Union({Minus(MarkShapes(), Capsule(0.16f, 0.16f, 0.84f, 0.84f, 0.085f)), Capsule(0.16f, 0.16f, 0.84f, 0.84f, 0.045f)}));
  Icon(atlas, "icon_close", Union({Capsule(0.27f, 0.27f, 0.73f, 0.73f, 0.075f), Capsule(0.73f, 0.27f, 0.27f, 0.73f, 0.075f)}));
  Icon(atlas, "icon_pause", Union({RoundRect(0.28f, 0.22f, 0.43f, 0.78f, 0.04f), RoundRect(0.57f, 0.22f, 0.72f, 0.78f, 0.04f)}));
  Icon(atlas, "icon_next",
       Union({RoundRect(0.14f, 0.41f, 0.6f, 0.59f, 0.05f), RoundedPolygon({0.5f, 0.18f, 0.88f, 0.5f, 0.5f, 0.82f}, 0.04f)}));
  Icon(atlas, "icon_video", Camera());
  const Shape shackle = Union({Arc(0.5f, 0.42f, 0.13f, 0.21f, 0, 180), RectShape(0.29f, 0.42f, 0.37f, 0.5f),
                               RectShape(0.63f, 0.42f, 0.71f, 0.5f)});
  const Shape keyhole = Union({Circle(0.5f, 0.61f, 0.055f), Polygon({0.475f, 0.62f, 0.525f, 0.62f, 0.545f, 0.74f, 0.455f, 0.74f})});
  Icon(atlas, "icon_lock", Union({shackle, Minus(RoundRect(0.24f, 0.46f, 0.76f, 0.85f, 0.07f), keyhole)}));
  // A pointing hand for the drawing hint: the finger up, the fist below.
  Icon(atlas, "icon_finger",
       Union({Capsule(0.44f, 0.16f, 0.44f, 0.56f, 0.075f), RoundRect(0.3f, 0.48f, 0.78f, 0.86f, 0.12f),
              Capsule(0.58f, 0.5f, 0.58f, 0.58f, 0.06f), Capsule(0.7f, 0.53f, 0.7f, 0.6f, 0.055f),
              Capsule(0.3f, 0.64f, 0.22f, 0.52f, 0.06f)}));
}

// A rounded button in one colour: a darker lip under it, a gloss along its top. Its borders
// hold the corners, the gloss and the lip, so it slices to any size; the middle is kept small
// (as in every sliced picture here), so that it is never drawn much smaller than it is, which
// would blur it unlike its borders.
void Button(paint::SpriteAtlas& atlas, const std::string& name, Rgba base) {
  Canvas c(128);
  c.Fill(paint::Shade(base, 0.72f), paint::RoundRect(0.02f, 0.08f, 0.98f, 0.98f, 0.25f));
  c.FillGradient(paint::Mix(base, palette::kWhite, 0.18f), base, paint::RoundRect(0.02f, 0.02f, 0.98f, 0.9f, 0.25f));
  c.Fill(paint::WithAlpha(palette::kWhite, 0.3f), paint::RoundRect(0.12f, 0.08f, 0.88f, 0.3f, 0.11f));
  atlas.Add(name, std::move(c), {56, 56, 56, 56});
}

void Buttons(paint::SpriteAtlas& atlas) {
  Button(atlas, "button_green", palette::kCarColors[2]);
  Button(atlas, "button_blue", palette::kCarColors[1]);
  Button(atlas, "button_yellow", palette::kCarColors[3]);
  Button(atlas, "button_orange", palette::kOrange);
  Button(atlas, "button_red", palette::kCarColors[0]);
  Button(atlas, "button_white", {0.96f, 0.97f, 0.99f, 1});
}

// Gold, with a rim, a ring and a star pressed into it.
void Coin(paint::SpriteAtlas& atlas) {
  using namespace paint;
  Canvas c(128);
  c.Shadow(kIconShadow, Circle(0.5f, 0.5f, 0.46f), 0, 0.03f, 2);
  c.Fill({0.86f, 0.52f, 0.08f, 1}, Circle(0.5f, 0.5f, 0.46f));
  c.FillGradient({1, 0.88f, 0.34f, 1}, {0.99f, 0.68f, 0.14f, 1}, Circle(0.5f, 0.5f, 0.39f));
  c.Fill({0.9f, 0.58f, 0.1f, 0.8f}, Ring(0.5f, 0.5f, 0.3f, 0.33f));
  c.Fill({0.9f, 0.56f, 0.08f, 1}, RoundedPolygon(StarCorners(0.5f, 0.51f, 5, 0.22f, 0.095f), 0.015f));
  c.Fill(WithAlpha(palette::kWhite, 0.55f), RoundArc(0.5f, 0.5f, 0.34f, 0.37f, 105, 160));
  atlas.Add("coin", std::move(c));
}

// A bar with round ends. The frame slices to any length; the fill, drawn with a horizontal fill
// amount over the frame, lies exactly in the frame's hollow when the bar is 8 times as long as
// it is high.
void Gauge(paint::SpriteAtlas& atlas) {
  using namespace paint;
  {
    Canvas c(96, 64);
    c.Fill(palette::kWhite, RoundRect(0.02f, 0.04f, 1.48f, 0.96f, 0.46f));
    c.Fill(WithAlpha(palette::kInk, 0.6f), RoundRect(0.12f, 0.14f, 1.38f, 0.86f, 0.36f));
    atlas.Add("gauge_frame", std::move(c), {32, 32, 32, 32});
  }
  {
    Canvas c(512, 64);
    c.FillGradient(palette::kWhite, {0.8f, 0.8f, 0.8f, 1}, RoundRect(0.12f, 0.14f, 7.88f, 0.86f, 0.36f));
    c.Fill(WithAlpha(palette::kWhite, 0.6f), RoundRect(0.3f, 0.22f, 7.7f, 0.4f, 0.09f));
    atlas.Add("gauge_fill", std::move(c));
  }
}

// White, to be tinted and drawn with a radial fill.
void CountdownRing(paint::SpriteAtlas& atlas) {
  Canvas c(256);
  c.Fill(palette::kWhite, paint::Ring(0.5f, 0.5f, 0.36f, 0.46f));
  atlas.Add("countdown_ring", std::move(c));
}

// A white card on a soft shadow for pop-ups.
void Panel(paint::SpriteAtlas& atlas) {
  using namespace paint;
  Canvas c(192);
  c.Shadow(WithAlpha(palette::kInk, 0.35f), RoundRect(0.06f, 0.05f, 0.94f, 0.92f, 0.14f), 0, 0.025f, 4);
  c.Fill({0.86f, 0.89f, 0.94f, 1}, RoundRect(0.06f, 0.06f, 0.94f, 0.94f, 0.14f));
  c.Fill(palette::kWhite, RoundRect(0.06f, 0.04f, 0.94f, 0.91f, 0.14f));
  atlas.Add("panel", std::move(c), {88, 88, 88, 88});
}

// A title ribbon in greys that take the colour it is tinted with: the band in front, its tails
// folded behind at both ends.
void Ribbon(paint::SpriteAtlas& atlas) {
  using namespace paint;
  const float w = 1.7f;  // 272 x 160
  Canvas c(272, 160);
  const auto mirrored = [w](std::vector<float> xy) {
    for (size_t i = 0; i < xy.size(); i += 2) xy[i] = w - xy[i];
    return xy;
  };
  const std::vector<float> tail{0.04f, 0.3f, 0.66f, 0.3f, 0.66f, 0.92f, 0.04f, 0.92f, 0.22f, 0.61f};
  const std::vector<float> fold{0.42f, 0.74f, 0.66f, 0.74f, 0.66f, 0.92f};
  const Shape band = RoundRect(0.42f, 0.08f, w - 0.42f, 0.74f, 0.04f);
  c.Shadow(WithAlpha(palette::kInk, 0.3f), Union({band, Polygon(tail), Polygon(mirrored(tail))}), 0, 0.04f, 3);
  const Rgba back{0.74f, 0.74f, 0.74f, 1}, crease{0.48f, 0.48f, 0.48f, 1};
  c.Fill(back, Polygon(tail));
  c.Fill(back, Polygon(mirrored(tail)));
  c.Fill(crease, Polygon(fold));
  c.Fill(crease, Polygon(mirrored(fold)));
  c.FillGradient(palette::kWhite, {0.9f, 0.9f, 0.9f, 1}, band);
  c.Fill(WithAlpha(palette::kWhite, 0.5f), RectShape(0.46f, 0.12f, w - 0.46f, 0.18f));
  atlas.Add("ribbon", std::move(c), {120, 80, 120, 80});
}

// Celebration: a gold star and a white four-pointed sparkle with a glow.
void Stars(paint::SpriteAtlas& atlas) {
  using namespace paint;
  {
    Canvas c(128);
    const Shape outer = RoundedPolygon(StarCorners(0.5f, 0.53f, 5, 0.47f, 0.22f), 0.035f);
    const Shape inner = RoundedPolygon(StarCorners(0.5f, 0.54f, 5, 0.38f, 0.18f), 0.025f);
    c.Shadow(kIconShadow, outer, 0, 0.03f, 2);
    c.Fill({0.9f, 0.52f, 0.06f, 1}, outer);
    c.FillGradient({1, 0.93f, 0.42f, 1}, {1, 0.72f, 0.12f, 1}, inner);
    atlas.Add("star", std::move(c));
  }
  {
    Canvas c(128);
    const Shape sparkle = Polygon(StarCorners(0.5f, 0.5f, 4, 0.47f, 0.08f));
    c.Shadow(WithAlpha(palette::kWhite, 0.7f), Circle(0.5f, 0.5f, 0.16f), 0, 0, 9);
    c.Fill(palette::kWhite, sparkle);
    atlas.Add("sparkle", std::move(c));
  }
}

// The light behind a reward's picture: soft rays round the middle that fade toward their ends, and
// a round glow. White, tinted by what shows them.
void Lights(paint::SpriteAtlas& atlas) {
  using namespace paint;
  {
    Canvas c(256);
    constexpr int kRays = 12;
    for (int ring = 1; ring <= 12; ++ring) {
      const float reach = 0.04f * static_cast<float>(ring);
      c.Fill(WithAlpha(palette::kWhite, 0.085f), [=](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f;
        if (dx * dx + dy * dy > reach * reach) return false;
        const float sector = std::atan2(dy, dx) / (2 * kPi) * kRays;
        return std::fabs(sector - std::floor(sector) - 0.5f) < 0.22f;  // a ray fills 44% of its sector
      });
    }
    atlas.Add("rays", std::move(c));
  }
  {
    Canvas c(128);
    for (int i = 10; i >= 1; --i) c.Fill(WithAlpha(palette::kWhite, 0.1f), Circle(0.5f, 0.5f, 0.048f * i));
    atlas.Add("glow", std::move(c));
  }
}

// A small orange badge with a camera, for the corner of a button that plays a video.
void VideoBadge(paint::SpriteAtlas& atlas) {
  using namespace paint;
  Canvas c(128);
  c.Shadow(kIconShadow, Circle(0.5f, 0.5f, 0.46f), 0, 0.03f, 2);
  c.Fill(palette::kWhite, Circle(0.5f, 0.5f, 0.46f));
  c.FillGradient(Mix(palette::kOrange, palette::kWhite, 0.2f), palette::kOrange, Circle(0.5f, 0.5f, 0.39f));
  c.Fill(palette::kWhite, Scaled(Camera(), 0.5f, 0.5f, 0.82f));
  atlas.Add("badge_video", std::move(c));
}

}  // namespace

void UiSprites(const std::string& contentDir, const std::string& folder) {
  paint::SpriteAtlas atlas;
  Icons(atlas);
  Buttons(atlas);
  Coin(atlas);
  Gauge(atlas);
  CountdownRing(atlas);
  Panel(atlas);
  Ribbon(atlas);
  Stars(atlas);
  Lights(atlas);
  VideoBadge(atlas);
  atlas.Write(contentDir + "/" + folder, folder, "ui_atlas");
}
