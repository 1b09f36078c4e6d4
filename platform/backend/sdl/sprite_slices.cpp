#include "platform/backend/sdl/sprite_slices.h"

#include <utility>

#include "platform/render/sprite.h"

namespace engine {
namespace {

// `first` and `last` are the borders in drawn units, `uvFirst` and `uvLast` the same borders in
// texture coordinates.
SliceStops SliceAxis(float size, float first, float last, float u0, float u1, float uvFirst, float uvLast) {
  const float borders = first + last;
  if (borders > size && borders > 0) {
    first *= size / borders;
    last *= size / borders;
  }
  return {{0, first, size - last, size}, {u0, u0 + uvFirst, u1 - uvLast, u1}};
}

}  // namespace

SpriteCut CutSprite(const Sprite& sprite, const SpriteCutSettings& s) {
  const Rect uv = sprite.uvRect();
  float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
  if (s.flipX) std::swap(u0, u1);
  if (s.flipY) std::swap(v0, v1);
  SpriteCut cut{{{0, 0, s.size.x, s.size.x}, {u0, u0, u1, u1}}, {{0, 0, s.size.y, s.size.y}, {v0, v0, v1, v1}}};
  if (!s.sliced || sprite.rect.width <= 0 || sprite.rect.height <= 0) return cut;
  const Vector4& b = sprite.border;  // left, bottom, right, top, in pixels
  const float du = (u1 - u0) / sprite.rect.width, dv = (v1 - v0) / sprite.rect.height;
  const float k = s.unitsPerPixel;
  cut.x = SliceAxis(s.size.x, b.x * k, b.z * k, u0, u1, b.x * du, b.z * du);
  cut.y = SliceAxis(s.size.y, b.y * k, b.w * k, v0, v1, b.y * dv, b.w * dv);
  return cut;
}

}  // namespace engine
