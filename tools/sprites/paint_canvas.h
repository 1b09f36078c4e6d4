// A small painter for the content tools: shapes given as inside-tests, filled with antialiased
// edges into an RGBA picture and written as PNG.
//
// Coordinates are fractions of the picture's height, x right and y down from the top-left
// corner, so a square picture runs from (0, 0) to (1, 1) and a 4:1 one from (0, 0) to (4, 1).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace paint {

struct Rgba {
  float r, g, b, a;
};

Rgba WithAlpha(Rgba c, float a);
// Each channel times k (alpha kept), so a colour turns darker (k < 1) or lighter.
Rgba Shade(Rgba c, float k);
// Part of the way from a to b.
Rgba Mix(Rgba a, Rgba b, float t);

// Whether a point lies inside a shape.
using Shape = std::function<bool(float x, float y)>;

Shape RectShape(float x0, float y0, float x1, float y1);
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
Shape Circle(float cx, float cy, float r);
Shape Ring(float cx, float cy, float r0, float r1);
// The ring between r0 and r1 from angle a0 to a1 (degrees, counter-clockwise from +x as seen on
// the picture, so 90 is straight up).
Shape Arc(float cx, float cy, float r0, float r1, float a0, float a1);
// A thick line with round ends.
Shape Capsule(float ax, float ay, float bx, float by, float radius);
// A closed polygon of (x, y) corners, in any winding.
Shape Polygon(std::vector<float> xy);
Shape Union(std::vector<Shape> shapes);
Shape Minus(Shape keep, Shape cut);
Shape Moved(Shape s, float dx, float dy);
// Grown (k > 1) or shrunk round (cx, cy).
Shape Scaled(Shape s, float cx, float cy, float k);
// Turned round (cx, cy) by degrees, counter-clockwise as seen on the picture.
Shape Turned(Shape s, float cx, float cy, float degrees);

// Pixel coverage of a shape, 0..1 per pixel.
using Mask = std::vector<float>;

class Canvas {
 public:
  Canvas(int width, int height);
  explicit Canvas(int size) : Canvas(size, size) {}

  int width() const { return width_; }
  int height() const { return height_; }

  // Each pixel is sampled 4 x 4 for smooth edges.
  Mask Cover(const Shape& inside) const;
  void Fill(Rgba c, const Shape& inside) { Paint(c, Cover(inside)); }
  // Same as Fill, but the colour runs from `top` to `bottom` down the picture.
  void FillGradient(Rgba top, Rgba bottom, const Shape& inside);
  // A soft copy of the shape, moved and blurred by `blur` pixels, for shadows and glows.
  void Shadow(Rgba c, const Shape& inside, float dx, float dy, int blur);
  void Paint(Rgba c, const Mask& coverage);
  // Copies another picture in, its top-left corner at pixel (x, y); what falls outside is lost.
  void Put(const Canvas& picture, int x, int y);

  // Writes the PNG (exits with a message when it cannot). With `bleed`, fully transparent pixels
  // take the colour of the nearest painted one, so that filtering and mipmaps of the picture
  // shown small do not pull dark fringes in from its empty parts.
  void Save(const std::string& path, bool bleed = false) const;
  // The picture as RGBA8 bytes, rows from the top, as Save writes them.
  std::vector<uint8_t> Bytes(bool bleed = false) const;

 private:
  void Blend(size_t i, Rgba c, float coverage);

  int width_, height_;
  std::vector<Rgba> px_;
};

}  // namespace paint
