#include "platform/backend/sdl/ui_changes.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture.h"

namespace engine {
namespace {

bool SameVertex(const UiVertex& a, const UiVertex& b) {
  return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

bool SameBatch(const UiBatch& a, const UiBatch& b) {
  return a.texture == b.texture && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
}

uint64_t VersionOf(const UiBatch& b) { return b.texture ? b.texture->version() : 0; }

// The pixels a triangle may touch, a pixel more each way for filtering and rounding.
TexelRect TriangleBounds(const UiVertex& a, const UiVertex& b, const UiVertex& c, int width, int height) {
  const float x0 = std::min({a.position.x, b.position.x, c.position.x});
  const float x1 = std::max({a.position.x, b.position.x, c.position.x});
  const float y0 = std::min({a.position.y, b.position.y, c.position.y});
  const float y1 = std::max({a.position.y, b.position.y, c.position.y});
  const TexelRect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), static_cast<int>(std::ceil(x1)),
                    static_cast<int>(std::ceil(y1))};
  return r.Grown(1, width, height);
}

}  // namespace

TexelRects UiChanges::Update(const UiGeometry& ui, int width, int height) {
  std::vector<uint64_t> versions(ui.batches.size());
  std::transform(ui.batches.begin(), ui.batches.end(), versions.begin(), VersionOf);
  TexelRects changed;
  const bool sameShape = known_ && ui.indices == kept_.indices && ui.vertices.size() == kept_.vertices.size() &&
                         std::equal(ui.batches.begin(), ui.batches.end(), kept_.batches.begin(), kept_.batches.end(),
                                    SameBatch);
  if (!sameShape) {
    changed.Add(TexelRect{0, 0, width, height});
  } else {
    for (size_t i = 0; i < ui.batches.size(); ++i) {
      const UiBatch& batch = ui.batches[i];
      const bool repainted = versions[i] != versions_[i];
      for (uint32_t t = batch.firstIndex; t + 2 < batch.firstIndex + batch.indexCount; t += 3) {
        const uint32_t a = ui.indices[t], b = ui.indices[t + 1], c = ui.indices[t + 2];
        if (!repainted && SameVertex(ui.vertices[a], kept_.vertices[a]) && SameVertex(ui.vertices[b], kept_.vertices[b]) &&
            SameVertex(ui.vertices[c], kept_.vertices[c]))
          continue;
        changed.Add(TriangleBounds(ui.vertices[a], ui.vertices[b], ui.vertices[c], width, height));
        changed.Add(TriangleBounds(kept_.vertices[a], kept_.vertices[b], kept_.vertices[c], width, height));
      }
    }
  }
  kept_ = ui;
  versions_ = std::move(versions);
  known_ = true;
  return changed;
}

}  // namespace engine
