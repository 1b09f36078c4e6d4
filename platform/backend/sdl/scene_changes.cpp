/*
 * Finds which pixels can differ from the last frame's. Update reduces each draw to a hash of its
 * look, its matrix and a pixel rectangle, sorts these by source and compares them with the list
 * kept from the frame before. PixelsOf answers from the rectangles of the latest Update, so it
 * needs the same FrameDraws with its lists unaltered. ShadowSweptPixels uses none of that state,
 * only the same projection of points to a box.
 */
#include "platform/backend/sdl/scene_changes.h"

#include "platform/backend/sdl/frame_diff.h"
#include "platform/backend/sdl/unmoved.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Pixels around a draw's box for rounding and the depth offsets of flat things.
constexpr int kMargin = 2;
// More around a shadow, for rounding its soft edge's reach to pixels.
constexpr int kShadowMargin = 3;

// The pixels covering world points seen through `viewProjection`; the whole picture when one lies
// behind the eye.
class PixelBox {
 public:
  PixelBox(const Matrix4& viewProjection, int width, int height) : vp_(viewProjection), w_(width), h_(height) {}
  void Add(const Vector3& world) {
    const Vector4 c = vp_ * Vector4(world, 1);
    // At or behind the eye the division by w would blow up or mirror the point, so one such point
    // gives up the box for the whole picture.
    if (c.w <= 1e-4f) {
      whole_ = true;
      return;
    }
    x0_ = std::min(x0_, c.x / c.w), x1_ = std::max(x1_, c.x / c.w);
    y0_ = std::min(y0_, c.y / c.w), y1_ = std::max(y1_, c.y / c.w);
  }
  TexelRect pixels() const {
    if (whole_) return {0, 0, w_, h_};
    // Still true to the starting values 1e9 and -1e9 when no point was added.
    if (x1_ < x0_) return {};
    const auto px = [](float ndc, int size) {
      // Clamped before the cast, because a float beyond the range of int has no defined
      // conversion. With size 100, -1..1 maps to 0..100, and 3 would give 200 but is held at 101.
      return static_cast<int>(std::clamp((ndc * 0.5f + 0.5f) * static_cast<float>(size), -1.0f, size + 1.0f));
    };
    // The far sides get one more because the cast drops the fraction and the rectangle ends before
    // its far side.
    return TexelRect{px(x0_, w_), px(y0_, h_), px(x1_, w_) + 1, px(y1_, h_) + 1}.Grown(kMargin, w_, h_);
  }

 private:
  Matrix4 vp_;
  int w_, h_;
  float x0_ = 1e9f, y0_ = 1e9f, x1_ = -1e9f, y1_ = -1e9f;
  bool whole_ = false;
};

void AddMaterial(LookHash& h, const SceneDraw& d) {
  const Material& m = *d.material;
  h.Add(d.material);
  h.Add(m.color);
  h.Add(m.textureScale);
  h.Add(m.textureOffset);
  h.Add(m.blend);
  h.Add(m.unlit);
  h.Add(d.texture.get());
  // Address and version both count, so a draw's look changes when either does.
  if (d.texture) h.Add(d.texture->version());
  const bool flags[] = {d.roundDot, d.lit, d.receiveShadows, d.castShadows, d.cullBackFaces, d.onSurface};
  h.Add(flags);
  h.Add(d.sortingOrder);
}

// A mesh's model matrix stays out of the hash; Update compares it separately through Unmoved.
void Look(const SceneDraw& d, const FrameDraws& frame, LookHash& h, PixelBox& box) {
  AddMaterial(h, d);
  if (d.mesh) {
    h.Add(d.mesh.get());
    h.Add(d.mesh->version());
    h.Add(d.uvTransform);
    const Matrix4& model = d.model;
    const Vector3 low = d.mesh->bounds().min(), high = d.mesh->bounds().max();
    // The bits of `corner` choose high or low for x, y and z: 5 is high x, low y, high z. All
    // eight are needed, as a turned box can reach furthest at any of them.
    for (int corner = 0; corner < 8; ++corner)
      box.Add(model.MultiplyPoint3x4({corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z}));
    return;
  }
  // Built geometry is already in world space, so hashing its vertices also catches movement.
  for (uint32_t i = d.firstIndex; i < d.firstIndex + d.indexCount; ++i) {
    const DrawVertex& v = frame.geometry.vertices[frame.geometry.indices[i]];
    h.Add(v);
    box.Add(v.position);
  }
}

uint64_t SettingOf(const FrameDraws& frame, int width, int height) {
  LookHash h;
  h.Add(frame.view.m);
  h.Add(frame.projection.m);
  h.Add(frame.background);
  h.Add(frame.ambient);
  h.Add(frame.light.present);
  h.Add(frame.light.direction);
  h.Add(frame.light.color);
  h.Add(frame.light.shadows);
  h.Add(frame.hasCamera);
  h.Add(width);
  h.Add(height);
  return h.value;
}

}  // namespace

TexelRects SceneChanges::Update(const FrameDraws& frame, int width, int height) {
  const Matrix4 viewProjection = frame.projection * frame.view;
  now_.clear();
  pixels_.clear();
  for (const auto* draws : {&frame.opaque, &frame.transparent})
    for (const SceneDraw& d : *draws) {
      LookHash h;
      PixelBox box(viewProjection, width, height);
      Look(d, frame, h, box);
      // `pixels_` keeps the order of the draws, which PixelsOf counts by, while `now_` is about to
      // be sorted.
      pixels_.push_back(box.pixels());
      now_.push_back({d.source, h.value, d.model, pixels_.back()});
    }
  // A source may draw more than once; sorting keeps its draws in the order they came.
  std::stable_sort(now_.begin(), now_.end(), [](const Seen& a, const Seen& b) { return a.source < b.source; });

  const uint64_t setting = SettingOf(frame, width, height);
  const bool whole = !hasLast_ || setting != lastSetting_;
  TexelRects changed;
  if (whole)
    changed.Add({0, 0, width, height});
  else
    AddChangedPixels(last_, now_, [](const Seen& last, Seen& now) {
      if (last.look != now.look || !Unmoved(now.model, last.model)) return false;
      // Keeping the drawn matrix makes a slow drift add up against what is on screen; compared
      // with the previous frame alone, each tiny step could pass as unmoved.
      now.model = last.model;  // as it was drawn
      return true;
    }, changed);
  // The swap also keeps the memory of both lists for the next frame.
  last_.swap(now_);
  lastSetting_ = setting;
  hasLast_ = true;
  return changed;
}

const TexelRect& SceneChanges::PixelsOf(const FrameDraws& frame, const SceneDraw& d) const {
  // `d` must be an element of the frame's own lists, not a copy, since its address gives its
  // index. With 3 opaque draws, the second transparent one has index 4.
  const bool opaque = !frame.opaque.empty() && &d >= frame.opaque.data() && &d < frame.opaque.data() + frame.opaque.size();
  return pixels_[opaque ? static_cast<size_t>(&d - frame.opaque.data())
                        : frame.opaque.size() + static_cast<size_t>(&d - frame.transparent.data())];
}

TexelRect ShadowSweptPixels(const CasterPlace& place, const Vector3& lightDirection, float low, float softEdge,
                            const Matrix4& viewProjection, int width, int height) {
  // A light nearly level throws shadows too far to bound.
  if (lightDirection.y > -0.05f) return {0, 0, width, height};
  PixelBox box(viewProjection, width, height);
  const Vector3 lo = place.bounds.min(), hi = place.bounds.max();
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 p = place.model.MultiplyPoint3x4({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z});
    box.Add(p);
    // Follows the light from the corner to the height `low`. From height 4 to 0 along (0.6, -0.8,
    // 0) the factor is -4 / -0.8 = 5, which lands 3 units to the side. The check above keeps the
    // divisor away from zero.
    const Vector3 ground = p + lightDirection * ((low - p.y) / lightDirection.y);
    for (const Vector3 edge : {Vector3{-softEdge, 0, -softEdge}, Vector3{softEdge, 0, -softEdge},
                               Vector3{-softEdge, 0, softEdge}, Vector3{softEdge, 0, softEdge}})
      box.Add(ground + edge);
  }
  return box.pixels().Grown(kShadowMargin, width, height);
}

}  // namespace engine
