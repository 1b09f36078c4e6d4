/*
 * Splits a frame's shadow casters into those that have stood still for kStillFrames frames and
 * those that have not, and gathers the geometry of both. Collect leaves out draws outside the
 * shadow's view, follows each source's pose from frame to frame and fills the two sets through
 * Append. It then compares the still set with the last one, to tell whether it changed and which
 * casters left it. The box functions turn a caster's bounds into the texels its shadow can touch.
 */
#include "platform/backend/sdl/shadow_casters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/sdl/draw_batches.h"
#include "platform/backend/sdl/unmoved.h"
#include "platform/backend/sdl/visibility.h"

namespace engine {
namespace {

// Compares bit for bit, so 0 and -0 differ; at worst that reports a change where there is none.
bool SameMatrix(const Matrix4& a, const Matrix4& b) { return std::memcmp(a.m, b.m, sizeof(a.m)) == 0; }

// Texels of filtering (2 x 2 per tap, taps half a texel apart) and depth offset around a caster.
constexpr float kFootprintMargin = 3;

// Small meshes are moved to world space and joined in shared buffers. A larger one is kept as a
// pointer to its draw, so the frame's draws must outlive the geometry.
void Append(const SceneDraw& d, const Matrix4& shadowViewProjection, ShadowGeometry& out) {
  ShadowPiece piece;
  piece.place = {d.mesh->bounds(), d.model};
  piece.box = BoxOf(piece.place, shadowViewProjection);
  if (d.mesh->vertexCount() > kBatchedMeshVertices) {
    out.singles.push_back(&d);
    piece.single = &d;
  } else {
    const uint32_t base = static_cast<uint32_t>(out.positions.size());
    for (const Vector3& p : d.mesh->vertices()) out.positions.push_back(d.model.MultiplyPoint3x4(p));
    piece.firstIndex = static_cast<uint32_t>(out.indices.size());
    AppendTriangles(d.mesh->triangles(), base, false, out.indices);
    piece.indexCount = static_cast<uint32_t>(out.indices.size()) - piece.firstIndex;
  }
  out.pieces.push_back(piece);
}

}  // namespace

ClipBox BoxOf(const CasterPlace& place, const Matrix4& shadowViewProjection) {
  const Matrix4 toClip = shadowViewProjection * place.model;
  ClipBox box;
  const Vector3 low = place.bounds.min(), high = place.bounds.max();
  // The bits of `corner` choose high or low for x, y and z: 5 is high x, low y, high z. All eight
  // are needed, since a rotation can bring any of them to the edge.
  for (int corner = 0; corner < 8; ++corner)
    box.Add(toClip.MultiplyPoint({corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z}));
  return box;
}

void ClipBox::Add(const Vector3& clip) {
  x0 = std::min(x0, clip.x), y0 = std::min(y0, clip.y);
  x1 = std::max(x1, clip.x), y1 = std::max(y1, clip.y);
}

TexelRect TexelsOf(const ClipBox& box, int size) {
  if (box.empty()) return {};
  const float texels = static_cast<float>(size);
  // Maps clip -1..1 to 0..size, rounding low edges down and high edges up so that no touched texel
  // is missed. At size 1024, clip 0 is texel 512, giving 509 as a low edge and 515 as a high one.
  const auto texel = [&](float clip, float margin) {
    const float t = (clip * 0.5f + 0.5f) * texels + margin;
    return static_cast<int>(std::clamp(margin < 0 ? std::floor(t) : std::ceil(t), 0.0f, texels));
  };
  return {texel(box.x0, -kFootprintMargin), texel(box.y0, -kFootprintMargin), texel(box.x1, kFootprintMargin),
          texel(box.y1, kFootprintMargin)};
}

TexelRect ShadowFootprint(const ShadowGeometry& geometry, int size) {
  TexelRect all;
  for (const ShadowPiece& piece : geometry.pieces) all = all.United(TexelsOf(piece.box, size));
  return all;
}

void ShadowGeometry::Clear() {
  positions.clear();
  indices.clear();
  singles.clear();
  pieces.clear();
}

bool ShadowCasters::Pose::operator==(const Pose& o) const {
  return mesh == o.mesh && version == o.version && SameMatrix(model, o.model);
}

void ShadowCasters::Collect(const FrameDraws& frame, const Matrix4& shadowViewProjection) {
  ++frame_;
  still_.Clear();
  moving_.Clear();
  std::vector<Pose> stillPoses;
  for (const SceneDraw& d : frame.opaque) {
    if (!d.castShadows || !d.mesh || BoundsOutsideView(d.mesh->bounds(), shadowViewProjection * d.model)) continue;
    Pose& pose = poses_[d.source];
    // A caster must also have been seen in the frame just before: one that leaves the view for a
    // frame starts again from 0.
    const bool kept = pose.mesh == d.mesh.get() && pose.version == d.mesh->version() && Unmoved(d.model, pose.model) &&
                      pose.seen == frame_ - 1;
    pose.framesStill = kept ? pose.framesStill + 1 : 0;
    // A kept pose holds the matrix from when its count began, so later frames are compared with
    // that one and not with the frame before.
    if (!kept) pose = {d.source, d.mesh.get(), d.mesh->version(), d.model, d.mesh->bounds(), 0, 0};
    pose.seen = frame_;
    if (pose.framesStill >= kStillFrames) {
      Append(d, shadowViewProjection, still_);
      stillPoses.push_back(pose);
    } else {
      Append(d, shadowViewProjection, moving_);
    }
  }
  // Forgets sources that cast nothing this frame, so the map does not grow as objects come and go.
  for (auto it = poses_.begin(); it != poses_.end();) it = it->second.seen == frame_ ? std::next(it) : poses_.erase(it);

  // Poses carry their still count, which grows every frame: compare what is drawn only.
  viewChanged_ = !hasLast_ || !SameMatrix(lastView_, shadowViewProjection);
  // The lists are compared in order, so the same casters drawn in another order count as a change.
  bool same = !viewChanged_ && lastStill_.size() == stillPoses.size();
  for (size_t i = 0; same && i < stillPoses.size(); ++i) same = lastStill_[i] == stillPoses[i];
  stillChanged_ = !same;
  leftStill_.clear();
  // Lists casters that are no longer still, are gone, or have a new pose, each at the place it had
  // before. It has to run before lastStill_ is replaced.
  for (const Pose& was : lastStill_) {
    const bool stays = std::any_of(stillPoses.begin(), stillPoses.end(),
                                   [&](const Pose& is) { return is.source == was.source && is == was; });
    if (!stays) leftStill_.push_back({was.bounds, was.model});
  }
  lastStill_ = std::move(stillPoses);
  lastView_ = shadowViewProjection;
  hasLast_ = true;
}

}  // namespace engine
