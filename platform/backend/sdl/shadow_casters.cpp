#include "platform/backend/sdl/shadow_casters.h"

#include <cstring>

#include "platform/backend/sdl/draw_batches.h"
#include "platform/backend/sdl/visibility.h"

namespace engine {
namespace {

bool SameMatrix(const Matrix4& a, const Matrix4& b) { return std::memcmp(a.m, b.m, sizeof(a.m)) == 0; }

void Append(const SceneDraw& d, ShadowGeometry& out) {
  if (d.mesh->vertexCount() > kBatchedMeshVertices) {
    out.singles.push_back(&d);
    return;
  }
  const uint32_t base = static_cast<uint32_t>(out.positions.size());
  for (const Vector3& p : d.mesh->vertices()) out.positions.push_back(d.model.MultiplyPoint3x4(p));
  AppendTriangles(d.mesh->triangles(), base, false, out.indices);
}

}  // namespace

void ShadowGeometry::Clear() {
  positions.clear();
  indices.clear();
  singles.clear();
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
    const Pose now{d.mesh.get(), d.mesh->version(), d.model, 0, frame_};
    Pose& pose = poses_[d.source];
    pose.framesStill = pose == now && pose.seen == frame_ - 1 ? pose.framesStill + 1 : 0;
    pose.mesh = now.mesh, pose.version = now.version, pose.model = now.model, pose.seen = frame_;
    if (pose.framesStill >= kStillFrames) {
      Append(d, still_);
      stillPoses.push_back(pose);
    } else {
      Append(d, moving_);
    }
  }
  for (auto it = poses_.begin(); it != poses_.end();) it = it->second.seen == frame_ ? std::next(it) : poses_.erase(it);

  // Poses carry their still count, which grows every frame: compare what is drawn only.
  bool same = hasLast_ && SameMatrix(lastView_, shadowViewProjection) && lastStill_.size() == stillPoses.size();
  for (size_t i = 0; same && i < stillPoses.size(); ++i) same = lastStill_[i] == stillPoses[i];
  stillChanged_ = !same;
  lastStill_ = std::move(stillPoses);
  lastView_ = shadowViewProjection;
  hasLast_ = true;
}

}  // namespace engine
