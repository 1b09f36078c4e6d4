// Draws the game's flat sprites (painted bay marks, skin icons) into PNG files under content/.
// Run through tools/make_sprites.sh; the output is committed, so the build never runs this.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace {

struct Rgba {
  float r, g, b, a;
};

class Canvas {
 public:
  explicit Canvas(int size) : size_(size), px_(static_cast<size_t>(size * size), Rgba{0, 0, 0, 0}) {}

  // Coverage-based shapes: each pixel is sampled 4x4 for smooth edges.
  template <class Inside>
  void Fill(Rgba c, Inside inside) {
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (inside((x + (sx + 0.5f) / 4) / size_, (y + (sy + 0.5f) / 4) / size_)) ++hits;
        if (hits) Blend(x, y, c, hits / 16.0f);
      }
  }
  void Rect(float x0, float y0, float x1, float y1, Rgba c) {
    Fill(c, [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; });
  }
  void RoundRect(float x0, float y0, float x1, float y1, float r, Rgba c) {
    Fill(c, [=](float x, float y) {
      const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
      return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r && x >= x0 && x <= x1 && y >= y0 && y <= y1;
    });
  }
  void Circle(float cx, float cy, float r, Rgba c) {
    Fill(c, [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
  }
  void Ring(float cx, float cy, float r0, float r1, Rgba c) {
    Fill(c, [=](float x, float y) {
      const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      return d >= r0 * r0 && d <= r1 * r1;
    });
  }
  // Outline of a rectangle, open at the bottom edge when `open` (the side a car drives in).
  void Frame(float x0, float y0, float x1, float y1, float w, Rgba c, bool open) {
    Rect(x0, y0, x0 + w, y1, c);
    Rect(x1 - w, y0, x1, y1, c);
    Rect(x0, y0, x1, y0 + w, c);
    if (!open) Rect(x0, y1 - w, x1, y1, c);
  }
  void Save(const std::string& path) const {
    std::vector<uint8_t> bytes;
    bytes.reserve(px_.size() * 4);
    for (const Rgba& p : px_)
      for (float v : {p.r, p.g, p.b, p.a}) bytes.push_back(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
    if (!stbi_write_png(path.c_str(), size_, size_, 4, bytes.data(), size_ * 4)) {
      std::fprintf(stderr, "make_sprites: cannot write %s\n", path.c_str());
      std::exit(1);
    }
  }

 private:
  void Blend(int x, int y, Rgba c, float coverage) {
    Rgba& d = px_[static_cast<size_t>(y * size_ + x)];
    const float a = c.a * coverage;
    const float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
  }
  int size_;
  std::vector<Rgba> px_;
};

// Same order as the game's colours: red, blue, green, yellow.
const Rgba kColors[4] = {{0.93f, 0.26f, 0.26f, 1}, {0.22f, 0.5f, 0.95f, 1}, {0.25f, 0.78f, 0.36f, 1},
                         {0.98f, 0.8f, 0.18f, 1}};
const Rgba kWhite{1, 1, 1, 1};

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

// Five looks of the painted bay, one per parking-lot theme the player can win.
void ParkingMark(int look, int color, const std::string& dir) {
  Canvas c(256);
  const Rgba col = kColors[color];
  const Rgba tint{col.r, col.g, col.b, 0.28f};
  switch (look) {
    case 0:
      c.Frame(0.08f, 0.06f, 0.92f, 0.94f, 0.07f, col, true);
      LetterP(c, 0.5f, 0.5f, 0.36f, col);
      break;
    case 1:
      c.RoundRect(0.08f, 0.06f, 0.92f, 0.94f, 0.08f, tint);
      c.Frame(0.08f, 0.06f, 0.92f, 0.94f, 0.05f, col, false);
      LetterP(c, 0.5f, 0.5f, 0.4f, kWhite);
      break;
    case 2:
      for (int i = 0; i < 7; ++i) {
        const float y = 0.1f + i * 0.12f;
        c.Rect(0.08f, y, 0.15f, y + 0.07f, col);
        c.Rect(0.85f, y, 0.92f, y + 0.07f, col);
      }
      c.Rect(0.08f, 0.06f, 0.92f, 0.13f, col);
      for (int i = 0; i < 3; ++i) {
        const float y = 0.28f + i * 0.16f;
        c.Fill(col, [=](float x, float yy) {
          const float d = std::fabs(x - 0.5f);
          return yy >= y + d * 0.8f && yy <= y + 0.08f + d * 0.8f && d < 0.22f;
        });
      }
      break;
    case 3:
      c.Frame(0.06f, 0.05f, 0.94f, 0.95f, 0.035f, col, true);
      c.Frame(0.13f, 0.11f, 0.87f, 0.89f, 0.035f, col, true);
      for (float x : {0.2f, 0.8f})
        for (float y : {0.2f, 0.8f}) c.Circle(x, y, 0.04f, col);
      LetterP(c, 0.5f, 0.5f, 0.3f, col);
      break;
    default:
      c.RoundRect(0.1f, 0.08f, 0.9f, 0.92f, 0.1f, tint);
      for (int i = 0; i < 8; ++i) {
        const float x = 0.1f + i * 0.1f;
        c.Rect(x, 0.08f + (i % 2) * 0.05f, x + 0.05f, 0.13f + (i % 2) * 0.05f, col);
      }
      c.Fill(col, [](float x, float y) {
        // A five-pointed star around the centre.
        const float dx = x - 0.5f, dy = 0.52f - y;
        const float a = std::atan2(dy, dx), r = std::sqrt(dx * dx + dy * dy);
        const float k = std::fmod(a + 3 * 3.14159265f / 10 + 2 * 3.14159265f, 2 * 3.14159265f / 5) / (2 * 3.14159265f / 5);
        const float edge = 0.11f + 0.13f * std::fabs(k * 2 - 1);
        return r < edge;
      });
      break;
  }
  c.Save(dir + "/img_parking_" + std::to_string(look) + "_" + std::to_string(color) + ".png");
}

// A car seen from above: body, cabin and wheels, in proportions that differ per skin.
void SkinIcon(int index, const std::string& dir) {
  Canvas c(256);
  const float len = 0.62f + 0.04f * (index % 4), wid = 0.34f + 0.03f * ((index / 4) % 3);
  const float x0 = 0.5f - wid / 2, x1 = 0.5f + wid / 2, y0 = 0.5f - len / 2, y1 = 0.5f + len / 2;
  const Rgba body = kColors[index % 4];
  const Rgba dark{0.15f, 0.16f, 0.2f, 1}, glass{0.72f, 0.87f, 0.97f, 1};
  for (float wy : {y0 + len * 0.18f, y1 - len * 0.18f}) {
    c.RoundRect(x0 - 0.035f, wy - 0.06f, x0 + 0.02f, wy + 0.06f, 0.02f, dark);
    c.RoundRect(x1 - 0.02f, wy - 0.06f, x1 + 0.035f, wy + 0.06f, 0.02f, dark);
  }
  c.RoundRect(x0, y0, x1, y1, 0.04f + 0.02f * (index % 3), body);
  const float cabin0 = y0 + len * (0.3f + 0.03f * (index % 5)), cabin1 = y1 - len * (0.22f + 0.02f * (index % 3));
  c.RoundRect(x0 + wid * 0.14f, cabin0, x1 - wid * 0.14f, cabin1, 0.03f, glass);
  c.RoundRect(x0 + wid * 0.2f, cabin0 + 0.05f, x1 - wid * 0.2f, cabin1 - 0.04f, 0.02f, body);
  if (index % 3 == 1) c.Rect(0.5f - 0.025f, y0, 0.5f + 0.025f, y1, kWhite);  // racing stripe
  if (index % 3 == 2) c.Rect(x0 - 0.01f, y1 - 0.05f, x1 + 0.01f, y1 - 0.02f, dark);  // spoiler
  char name[32];
  std::snprintf(name, sizeof(name), "/skin_%02d.png", index + 1);
  c.Save(dir + name);
}

// White shapes the game tints: the start point, its marker ring, the empty-bay frame, the screen
// flash and a soft particle.
void MarkerSprites(const std::string& dir) {
  {
    Canvas c(64);
    c.Circle(0.5f, 0.5f, 0.46f, kWhite);
    c.Save(dir + "/dot.png");
  }
  {
    Canvas c(64);
    c.Ring(0.5f, 0.5f, 0.34f, 0.47f, kWhite);
    c.Save(dir + "/ring.png");
  }
  {
    Canvas c(128);
    for (int i = 0; i < 8; ++i) {
      const float a = 0.04f + i * 0.12f;
      c.Rect(a, 0.02f, a + 0.07f, 0.07f, kWhite);
      c.Rect(a, 0.93f, a + 0.07f, 0.98f, kWhite);
      c.Rect(0.02f, a, 0.07f, a + 0.07f, kWhite);
      c.Rect(0.93f, a, 0.98f, a + 0.07f, kWhite);
    }
    c.Save(dir + "/bay_frame.png");
  }
  {
    Canvas c(8);
    c.Rect(0, 0, 1, 1, kWhite);
    c.Save(dir + "/white.png");
  }
  {
    Canvas c(32);
    for (int i = 8; i >= 1; --i) c.Circle(0.5f, 0.5f, 0.06f * i, Rgba{1, 1, 1, 0.14f});
    c.Save(dir + "/spark.png");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sprites CONTENT_DIR\n");
    return 2;
  }
  const std::string content = argv[1];
  for (int look = 0; look < 5; ++look)
    for (int color = 0; color < 4; ++color) ParkingMark(look, color, content + "/Parking");
  for (int i = 0; i < 18; ++i) SkinIcon(i, content + "/CarSkinIcon");
  MarkerSprites(content + "/Sprites");
  return 0;
}
