// Draws the game's flat sprites (painted bay marks, skin icons, colour marks, the interface's art) into PNG
// files under content/.
// Run through tools/make_sprites.sh; the output is committed, so the build never runs this.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "paint_canvas.h"
#include "palette.h"
#include "ui_sprites.h"

namespace {

using paint::Canvas;
using paint::Rgba;

// Outline of a rectangle, open at the bottom edge when `open` (the side a car drives in).
void Frame(Canvas& c, float x0, float y0, float x1, float y1, float w, Rgba col, bool open) {
  c.Fill(col, paint::RectShape(x0, y0, x0 + w, y1));
  c.Fill(col, paint::RectShape(x1 - w, y0, x1, y1));
  c.Fill(col, paint::RectShape(x0, y0, x1, y0 + w));
  if (!open) c.Fill(col, paint::RectShape(x0, y1 - w, x1, y1));
}

const auto& kColors = palette::kCarColors;
const Rgba kWhite = palette::kWhite;

// A blocky letter P, so the bay reads as a parking place without a font.
void LetterP(Canvas& c, float cx, float cy, float h, Rgba col) {
  const float w = h * 0.66f, t = h * 0.2f, x0 = cx - w / 2, y0 = cy - h / 2, bowl = h * 0.58f;
  // The bowl: a bar whose right end is a half circle, minus the same shape shrunk by the stroke.
  auto inBowl = [=](float x, float y, float inset) {
    const float top = y0 + inset, bottom = y0 + bowl - inset, r = (bottom - top) / 2;
    const float right = x0 + w - inset;
    if (y < top || y > bottom || x < x0) return false;
    if (x <= right - r) return true;
    const float dx = x - (right - r), dy = y - (top + r);
    return dx * dx + dy * dy <= r * r;
  };
  c.Fill(col, [=](float x, float y) {
    return (x >= x0 && x <= x0 + t && y >= y0 && y <= y0 + h) || (inBowl(x, y, 0) && !inBowl(x, y, t));
  });
}

// Five looks of the painted bay, one per parking-lot theme the player can win. The paint turns with the
// bay; its sign (the letter or the star) is a sprite of its own that the bay keeps upright to the
// camera, so a bay turned on its side or round still reads the right way up.
void ParkingMark(int look, int color, const std::string& dir) {
  Canvas c(256);
  const Rgba col = kColors[color];
  const Rgba tint{col.r, col.g, col.b, 0.28f};
  switch (look) {
    case 0:
      Frame(c, 0.08f, 0.06f, 0.92f, 0.94f, 0.07f, col, true);
      break;
    case 1:
      c.Fill(tint, paint::RoundRect(0.08f, 0.06f, 0.92f, 0.94f, 0.08f));
      Frame(c, 0.08f, 0.06f, 0.92f, 0.94f, 0.05f, col, false);
      break;
    case 2:
      for (int i = 0; i < 7; ++i) {
        const float y = 0.1f + i * 0.12f;
        c.Fill(col, paint::RectShape(0.08f, y, 0.15f, y + 0.07f));
        c.Fill(col, paint::RectShape(0.85f, y, 0.92f, y + 0.07f));
      }
      c.Fill(col, paint::RectShape(0.08f, 0.06f, 0.92f, 0.13f));
      // A chevron by the closed end points the way in; it turns with the bay, so it stays out of the sign's way.
      c.Fill(col, [](float x, float yy) {
        const float d = std::fabs(x - 0.5f), y = 0.17f;
        return yy >= y + d * 0.8f && yy <= y + 0.06f + d * 0.8f && d < 0.16f;
      });
      break;
    case 3:
      Frame(c, 0.06f, 0.05f, 0.94f, 0.95f, 0.035f, col, true);
      Frame(c, 0.13f, 0.11f, 0.87f, 0.89f, 0.035f, col, true);
      for (float x : {0.2f, 0.8f})
        for (float y : {0.2f, 0.8f}) c.Fill(col, paint::Circle(x, y, 0.04f));
      break;
    default:
      c.Fill(tint, paint::RoundRect(0.1f, 0.08f, 0.9f, 0.92f, 0.1f));
      for (int i = 0; i < 8; ++i) {
        const float x = 0.1f + i * 0.1f;
        c.Fill(col, paint::RectShape(x, 0.08f + (i % 2) * 0.05f, x + 0.05f, 0.13f + (i % 2) * 0.05f));
      }
      break;
  }
  c.Save(dir + "/img_parking_" + std::to_string(look) + "_" + std::to_string(color) + ".png");
}

// The sign of a bay look, upright, on a square the bay shows 1.2 units across (kept square so the
// letter is not stretched by the bay's proportions).
void ParkingSign(int look, int color, const std::string& dir) {
  Canvas c(128);
  const Rgba col = kColors[color];
  switch (look) {
    case 0:
    case 2:
      LetterP(c, 0.5f, 0.5f, 0.8f, col);
      break;
    case 1:
      LetterP(c, 0.5f, 0.5f, 0.88f, kWhite);
      break;
    case 3:
      LetterP(c, 0.5f, 0.5f, 0.68f, col);
      break;
    default:
      c.Fill(col, [](float x, float y) {
        // A five-pointed star around the centre, one point up.
        const float dx = x - 0.5f, dy = 0.5f - y;
        const float a = std::atan2(dy, dx), r = std::sqrt(dx * dx + dy * dy);
        const float k = std::fmod(a + 3 * 3.14159265f / 10 + 2 * 3.14159265f, 2 * 3.14159265f / 5) / (2 * 3.14159265f / 5);
        const float edge = (0.11f + 0.13f * std::fabs(k * 2 - 1)) * 1.8f;
        return r < edge;
      });
      break;
  }
  c.Save(dir + "/img_parking_sign_" + std::to_string(look) + "_" + std::to_string(color) + ".png");
}

const Rgba kTyre{0.15f, 0.16f, 0.2f, 1};

// A car seen from above, nose up, `wid` wide and `len` long round (cx, cy): wheels, body, a glass
// cabin from `cabinFront` of the length behind the nose to `cabinBack` before the tail, and the
// roof over it. `size` scales the wheels and small roundings (1 for a car as big as a skin icon's).
void TopDownCar(Canvas& c, float cx, float cy, float wid, float len, Rgba body, float corner, float cabinFront,
                float cabinBack, float size = 1) {
  const float x0 = cx - wid / 2, x1 = cx + wid / 2, y0 = cy - len / 2, y1 = cy + len / 2;
  const Rgba glass{0.72f, 0.87f, 0.97f, 1};
  for (float wy : {y0 + len * 0.18f, y1 - len * 0.18f}) {
    c.Fill(kTyre, paint::RoundRect(x0 - 0.035f * size, wy - 0.06f * size, x0 + 0.02f * size, wy + 0.06f * size, 0.02f * size));
    c.Fill(kTyre, paint::RoundRect(x1 - 0.02f * size, wy - 0.06f * size, x1 + 0.035f * size, wy + 0.06f * size, 0.02f * size));
  }
  c.Fill(body, paint::RoundRect(x0, y0, x1, y1, corner));
  const float cabin0 = y0 + len * cabinFront, cabin1 = y1 - len * cabinBack;
  c.Fill(glass, paint::RoundRect(x0 + wid * 0.14f, cabin0, x1 - wid * 0.14f, cabin1, 0.03f * size));
  c.Fill(body, paint::RoundRect(x0 + wid * 0.2f, cabin0 + 0.05f * size, x1 - wid * 0.2f, cabin1 - 0.04f * size, 0.02f * size));
}

// White shapes the game tints: the start point, its marker ring, the empty-bay frame, the screen
// flash and a soft particle.
void MarkerSprites(const std::string& dir) {
  {
    Canvas c(64);
    c.Fill(kWhite, paint::Circle(0.5f, 0.5f, 0.46f));
    c.Save(dir + "/dot.png");
  }
  {
    Canvas c(64);
    c.Fill(kWhite, paint::Ring(0.5f, 0.5f, 0.34f, 0.47f));
    c.Save(dir + "/ring.png");
  }
  {
    Canvas c(128);
    for (int i = 0; i < 8; ++i) {
      const float a = 0.04f + i * 0.12f;
      c.Fill(kWhite, paint::RectShape(a, 0.02f, a + 0.07f, 0.07f));
      c.Fill(kWhite, paint::RectShape(a, 0.93f, a + 0.07f, 0.98f));
      c.Fill(kWhite, paint::RectShape(0.02f, a, 0.07f, a + 0.07f));
      c.Fill(kWhite, paint::RectShape(0.93f, a, 0.98f, a + 0.07f));
    }
    c.Save(dir + "/bay_frame.png");
  }
  {
    Canvas c(8);
    c.Fill(kWhite, paint::RectShape(0, 0, 1, 1));
    c.Save(dir + "/white.png");
  }
  {
    Canvas c(32);
    for (int i = 8; i >= 1; --i) c.Fill(Rgba{1, 1, 1, 0.14f}, paint::Circle(0.5f, 0.5f, 0.06f * i));
    c.Save(dir + "/spark.png");
  }
}

// A pole's pad, white for the game to tint in its group's colour (a rounded plate with a lighter
// rim), and the mark over its slit: two chevrons pointing up, white rimmed in ink so they read on
// the dark slit and on its lit yellow alike, saying that something comes up out of it.
void PoleSprites(const std::string& dir) {
  {
    Canvas c(128);
    c.Fill(kWhite, paint::RoundRect(0.03f, 0.03f, 0.97f, 0.97f, 0.2f));
    c.Fill(Rgba{0.82f, 0.82f, 0.82f, 1}, paint::RoundRect(0.12f, 0.12f, 0.88f, 0.88f, 0.14f));
    c.Save(dir + "/pole_pad.png");
  }
  {
    Canvas c(128);
    const auto chevron = [](float tip, float arm, float thick) {
      // An upward chevron: apex at (0.5, tip), arms going down and out `arm` across.
      return paint::Polygon({0.5f, tip, 0.5f + arm, tip + arm, 0.5f + arm, tip + arm + thick, 0.5f, tip + thick,
                             0.5f - arm, tip + arm + thick, 0.5f - arm, tip + arm});
    };
    for (float tip : {0.1f, 0.42f}) {
      c.Fill(palette::kInk, chevron(tip - 0.06f, 0.36f, 0.27f));
      c.Fill(kWhite, chevron(tip, 0.3f, 0.15f));
    }
    c.Save(dir + "/pole_rise.png");
  }
}

// The asphalt's grain, which the ground tiles every four units: a near white (the material's colour
// makes it asphalt) faintly flecked with lighter and darker stones, each fleck a cell of a grid
// that wraps, so the tile repeats without a seam.
void AsphaltGrain(const std::string& dir) {
  constexpr int kSize = 128, kCells = 64;
  Canvas c(kSize);
  const auto flecks = [](unsigned salt, float share) {
    return [=](float x, float y) {
      const unsigned cx = static_cast<unsigned>(x * kCells) % kCells, cy = static_cast<unsigned>(y * kCells) % kCells;
      unsigned h = (cx * 73856093u) ^ (cy * 19349663u) ^ (salt * 83492791u);
      h ^= h >> 13;
      h *= 0x5bd1e995u;
      h ^= h >> 15;
      return static_cast<float>(h % 1000u) < share * 1000;
    };
  };
  c.Fill(Rgba{0.95f, 0.95f, 0.95f, 1}, paint::RectShape(0, 0, 1, 1));
  c.Fill(Rgba{1, 1, 1, 1}, flecks(1, 0.08f));
  c.Fill(Rgba{0.91f, 0.91f, 0.92f, 1}, flecks(2, 0.15f));
  c.Fill(Rgba{0.87f, 0.87f, 0.88f, 1}, flecks(3, 0.04f));
  c.Save(dir + "/asphalt_grain.png");
}

// The colour marks, one shape per car colour so that colours can be told apart without their hue:
// dark with a white rim, so they read on a light roof, on the coloured start point and on the
// asphalt alike. Same order as the colours: circle, square, triangle, diamond.
void ColorMarks(const std::string& dir) {
  const paint::Shape shapes[] = {
      paint::Circle(0.5f, 0.5f, 0.36f),
      paint::RoundRect(0.18f, 0.18f, 0.82f, 0.82f, 0.07f),
      paint::Polygon({0.5f, 0.12f, 0.88f, 0.8f, 0.12f, 0.8f}),
      paint::Polygon({0.5f, 0.1f, 0.88f, 0.5f, 0.5f, 0.9f, 0.12f, 0.5f}),
  };
  const char* names[] = {"circle", "square", "triangle", "diamond"};
  for (int i = 0; i < 4; ++i) {
    Canvas c(128);
    c.Fill(kWhite, paint::Scaled(shapes[i], 0.5f, 0.5f, 1.22f));
    c.Fill(palette::kInk, shapes[i]);
    c.Save(dir + "/mark_" + names[i] + ".png", true);
  }
}

// The splash's emblem: a tile of the lot with two bays, the red car parked in its bay and the
// blue one's dashed route curving from its start point into the other.
void SplashEmblem(const std::string& dir) {
  using namespace paint;
  Canvas c(512);
  const Rgba red = kColors[0], blue = kColors[1];
  const Shape tile = RoundRect(0.05f, 0.05f, 0.95f, 0.95f, 0.16f);
  c.Shadow(WithAlpha(palette::kInk, 0.45f), tile, 0, 0.02f, 10);
  c.FillGradient(Mix(palette::kAsphalt, kWhite, 0.12f), Shade(palette::kAsphalt, 0.86f), tile);
  for (const auto& [x0, col] : {std::pair{0.17f, red}, std::pair{0.55f, blue}}) {
    c.Fill(WithAlpha(col, 0.3f), RoundRect(x0, 0.11f, x0 + 0.28f, 0.45f, 0.03f));
    Frame(c, x0, 0.11f, x0 + 0.28f, 0.45f, 0.025f, kWhite, true);
  }
  LetterP(c, 0.69f, 0.22f, 0.13f, kWhite);
  TopDownCar(c, 0.31f, 0.28f, 0.15f, 0.26f, red, 0.04f, 0.3f, 0.22f, 0.6f);
  // The route: a cubic from the start point up, across and up into the right-hand bay, dashed
  // at even steps along its length.
  const float p[4][2] = {{0.27f, 0.6f}, {0.27f, 0.44f}, {0.69f, 0.72f}, {0.69f, 0.34f}};
  std::vector<std::pair<float, float>> line;
  for (int i = 0; i <= 200; ++i) {
    const float t = i / 200.0f, u = 1 - t, a = u * u * u, b = 3 * u * u * t, k = 3 * u * t * t, d = t * t * t;
    line.emplace_back(a * p[0][0] + b * p[1][0] + k * p[2][0] + d * p[3][0], a * p[0][1] + b * p[1][1] + k * p[2][1] + d * p[3][1]);
  }
  constexpr float kDash = 0.03f, kGap = 0.055f;  // the round ends close a gap by a stroke width
  float along = 0, dashStart = 0.06f;  // the first dash starts clear of the start point
  for (size_t i = 1; i < line.size(); ++i) {
    const float step = std::hypot(line[i].first - line[i - 1].first, line[i].second - line[i - 1].second);
    along += step;
    if (along >= dashStart && along - step < dashStart + kDash)
      c.Fill(blue, Capsule(line[i - 1].first, line[i - 1].second, line[i].first, line[i].second, 0.017f));
    if (along >= dashStart + kDash) dashStart += kDash + kGap;
  }
  c.Fill(kWhite, Ring(0.27f, 0.6f, 0.04f, 0.055f));
  TopDownCar(c, 0.27f, 0.8f, 0.15f, 0.24f, blue, 0.04f, 0.3f, 0.22f, 0.6f);
  c.Save(dir + "/splash_emblem.png", true);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sprites CONTENT_DIR\n");
    return 2;
  }
  const std::string content = argv[1];
  for (int look = 0; look < 5; ++look)
    for (int color = 0; color < 4; ++color) {
      ParkingMark(look, color, content + "/Parking");
      ParkingSign(look, color, content + "/Parking");
    }
  MarkerSprites(content + "/Sprites");
  ColorMarks(content + "/Sprites");
  PoleSprites(content + "/Sprites");
  AsphaltGrain(content + "/Sprites");
  SplashEmblem(content + "/Sprites");
  UiSprites(content, "Sprites/UI");
  return 0;
}
