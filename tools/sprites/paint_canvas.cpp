/*
 * Turns shapes, which are point tests, into antialiased pixels and then into PNG bytes. The shape
 * builders return closures holding their own copies of their arguments, so shapes can be nested
 * freely and outlive the call that made them. A canvas samples a shape into a coverage mask and
 * blends a colour through it into float pixels with unpremultiplied alpha. Each fill goes over
 * what is already there, so the order of calls decides what ends up on top. Rounding to 8 bits
 * waits until the bytes are asked for.
 */
#include "paint_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace paint {
namespace {

constexpr float kPi = 3.14159265f;

[[noreturn]] void CannotWrite(const std::string& path) {
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  std::exit(1);
}

}  // namespace

Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
// Channels are capped at 1, so a strong brightening flattens towards white and can shift the hue.
Rgba Shade(Rgba c, float k) { return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a}; }
Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Shape RectShape(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

Shape RoundRect(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // The nearest point of the rectangle inset by r; only near a corner do both axes differ. With
    // a box from 0 to 1 and r = 0.2, (0.05, 0.05) clamps to (0.2, 0.2) and its squared distance
    // 0.045 exceeds 0.04, so it is outside. r must not exceed half the shorter side, or the clamp
    // bounds cross.
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}

Shape Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape Ring(float cx, float cy, float r0, float r1) {
  return [=](float x, float y) {
    const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d >= r0 * r0 && d <= r1 * r1;
  };
}

Shape Arc(float cx, float cy, float r0, float r1, float a0, float a1) {
  const Shape ring = Ring(cx, cy, r0, r1);
  return [=](float x, float y) {
    if (!ring(x, y)) return false;
    float a = std::atan2(cy - y, x - cx) * 180 / kPi;  // y runs down the picture
    while (a < a0) a += 360;
    while (a >= a0 + 360) a -= 360;
    // The angle now lies in [a0, a0 + 360), so an arc may cross the seam of atan2: from 150 to
    // 210, a point at -170 has become 190 and is inside.
    return a <= a1;
  };
}

Shape Capsule(float ax, float ay, float bx, float by, float radius) {
  return [=](float x, float y) {
    const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    // Projects the point onto the segment and stops at its ends, which makes them round. A segment
    // of no length becomes a circle instead of dividing by zero.
    const float t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    const float px = ax + dx * t - x, py = ay + dy * t - y;
    return px * px + py * py <= radius * radius;
  };
}

Shape Polygon(std::vector<float> xy) {
  return [xy = std::move(xy)](float x, float y) {
    bool inside = false;
    const size_t n = xy.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
      // Counts edges crossed to the right of the point; an odd count means inside. The first test
      // also skips level edges, which would divide by zero.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  };
}

Shape Union(std::vector<Shape> shapes) {
  return [shapes = std::move(shapes)](float x, float y) {
    return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s(x, y); });
  };
}

Shape Minus(Shape keep, Shape cut) {
  return [=](float x, float y) { return keep(x, y) && !cut(x, y); };
}

Shape Moved(Shape s, float dx, float dy) {
  return [=](float x, float y) { return s(x - dx, y - dy); };
}

Shape Scaled(Shape s, float cx, float cy, float k) {
  // The point is scaled back rather than the shape scaled up, so k must not be zero.
  return [=](float x, float y) { return s(cx + (x - cx) / k, cy + (y - cy) / k); };
}

Shape Turned(Shape s, float cx, float cy, float degrees) {
  const float c = std::cos(degrees * kPi / 180), sn = std::sin(degrees * kPi / 180);
  // The point turned back by the angle; on the picture y runs down, which flips the sense.
  return [=](float x, float y) {
    const float dx = x - cx, dy = y - cy;
    // For 90 degrees, a point straight above the centre is looked up to its right, so the shape's
    // right side ends up on top.
    return s(cx + dx * c - dy * sn, cy + dx * sn + dy * c);
  };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

Mask Canvas::Cover(const Shape& inside) const {
  Mask mask(px_.size(), 0.0f);
  // Both axes are divided by the height, which keeps circles round on a wide canvas.
  const float unit = static_cast<float>(height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (inside((x + (sx + 0.5f) / 4) / unit, (y + (sy + 0.5f) / 4) / unit)) ++hits;
      mask[static_cast<size_t>(y) * width_ + x] = hits / 16.0f;
    }
  return mask;
}

void Canvas::FillGradient(Rgba top, Rgba bottom, const Shape& inside) {
  const Mask mask = Cover(inside);
  float first = -1, last = -1;  // the rows the shape covers
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (mask[static_cast<size_t>(y) * width_ + x] > 0) {
        if (first < 0) first = static_cast<float>(y);
        last = static_cast<float>(y);
      }
  for (int y = 0; y < height_; ++y) {
    // The gradient spans the covered rows, not the whole canvas; a shape one row high takes the
    // top colour.
    const float t = last > first ? (y - first) / (last - first) : 0.0f;
    const Rgba c = Mix(top, bottom, std::clamp(t, 0.0f, 1.0f));
    for (int x = 0; x < width_; ++x) {
      const size_t i = static_cast<size_t>(y) * width_ + x;
      if (mask[i] > 0) Blend(i, c, mask[i]);
    }
  }
}

void Canvas::Shadow(Rgba c, const Shape& inside, float dx, float dy, int blur) {
  // The offset is in fractions of the height, while blur counts pixels.
  Mask mask = Cover(Moved(inside, dx, dy));
  // Three box blurs come close to a gaussian.
  for (int pass = 0; pass < 3 && blur > 0; ++pass)
    for (int axis = 0; axis < 2; ++axis) {
      // Reads from a copy, since averaging in place would feed already blurred pixels into their
      // neighbours.
      const Mask from = mask;
      const int n = axis == 0 ? width_ : height_;
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
          float sum = 0;
          for (int k = -blur; k <= blur; ++k) {
            // Repeats the edge pixel beyond the border, so the divisor 2 * blur + 1 holds
            // everywhere.
            const int at = std::clamp((axis == 0 ? x : y) + k, 0, n - 1);
            sum += axis == 0 ? from[static_cast<size_t>(y) * width_ + at] : from[static_cast<size_t>(at) * width_ + x];
          }
          mask[static_cast<size_t>(y) * width_ + x] = sum / (2 * blur + 1);
        }
    }
  Paint(c, mask);
}

// The mask must come from a canvas of the same size, as it is indexed pixel for pixel.
void Canvas::Paint(Rgba c, const Mask& coverage) {
  for (size_t i = 0; i < px_.size(); ++i)
    if (coverage[i] > 0) Blend(i, c, coverage[i]);
}

void Canvas::Put(const Canvas& picture, int x, int y) {
  for (int py = 0; py < picture.height_; ++py)
    for (int px = 0; px < picture.width_; ++px) {
      const int ax = x + px, ay = y + py;
      if (ax < 0 || ay < 0 || ax >= width_ || ay >= height_) continue;
      // Replaces the pixel, alpha included, so transparent parts of the picture erase what was
      // here.
      px_[static_cast<size_t>(ay) * width_ + ax] = picture.px_[static_cast<size_t>(py) * picture.width_ + px];
    }
}

void Canvas::Blend(size_t i, Rgba c, float coverage) {
  Rgba& d = px_[i];
  const float a = c.a * coverage;
  const float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  // Colours are weighted by alpha and divided by the result's alpha. Half-opaque white over
  // half-opaque black gives alpha 0.75 and a channel of 0.5 / 0.75, about 0.67; over an empty
  // pixel the colour stays unchanged.
  d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
  d.a = outA;
}

void Canvas::Save(const std::string& path, bool bleed) const {
  const std::vector<uint8_t> bytes = Bytes(bleed);
  if (!stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4)) CannotWrite(path);
}

std::vector<uint8_t> Canvas::Bytes(bool bleed) const {
  std::vector<Rgba> px = px_;
  if (bleed) {
    // Breadth first from every painted pixel, so each empty one gets its nearest painted colour.
    std::vector<bool> done(px.size(), false);
    std::deque<size_t> queue;
    for (size_t i = 0; i < px.size(); ++i)
      if (px[i].a > 0) done[i] = true, queue.push_back(i);
    while (!queue.empty()) {
      const size_t i = queue.front();
      queue.pop_front();
      const int x = static_cast<int>(i % width_), y = static_cast<int>(i / width_);
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= width_ || ny[k] >= height_) continue;
        const size_t j = static_cast<size_t>(ny[k]) * width_ + nx[k];
        if (done[j]) continue;
        // Marked when queued, not when taken out, so no pixel enters the queue twice.
        done[j] = true;
        // Alpha stays 0, so the picture looks the same, and the colour is passed on to the next
        // ring of empty pixels.
        px[j] = WithAlpha(px[i], 0);
        queue.push_back(j);
      }
    }
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(px.size() * 4);
  for (const Rgba& p : px)
    for (float v : {p.r, p.g, p.b, p.a}) bytes.push_back(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
  return bytes;
}

}  // namespace paint
