/*
 * Holds the points of a line and answers what colour it has and whether it is opaque. Access to
 * single points is checked against the current count, and a bad index is logged with the object's
 * name. ColorAt and IsOpaque both ask UsesPointColors first, so they agree on whether the point
 * colours or the gradient count.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"

ENGINE_DEFINE_ENUM(engine::LineAlignment, "LineAlignment",
                   {{"View", engine::LineAlignment::View}, {"TransformZ", engine::LineAlignment::TransformZ}});

namespace engine {

// The clamp must come before the cast: -1 turned into size_t would ask for an enormous vector.
void LineRenderer::SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(n, 0))); }

void LineRenderer::SetPositions(const std::vector<Vector3>& points) { positions.assign(points.begin(), points.end()); }

void LineRenderer::SetPosition(int index, const Vector3& point) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogError(Concat("line \"", gameObject().name(), "\": no point ", index, " among ", positionCount()));
    return;
  }
  positions[static_cast<size_t>(index)] = point;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Debug::LogError(Concat("line \"", gameObject().name(), "\": no point ", index, " among ", positionCount()));
    return {};
  }
  return positions[static_cast<size_t>(index)];
}

// Three colours for four points count as none. The empty check matters for a line without points,
// where the sizes 0 and 0 would match.
bool LineRenderer::UsesPointColors() const { return !colors.empty() && colors.size() == positions.size(); }

Color LineRenderer::ColorAt(int index, float t) const {
  if (UsesPointColors() && index >= 0 && index < positionCount()) return colors[static_cast<size_t>(index)];
  return Color::Lerp(startColor, endColor, t);
}

bool LineRenderer::IsOpaque() const {
  if (UsesPointColors()) return std::all_of(colors.begin(), colors.end(), [](const Color& c) { return c.a >= 1; });
  // The two ends are enough: alpha blended between two opaque colours stays opaque, while ends of
  // 1 and 0.5 pass through 0.75 halfway.
  return startColor.a >= 1 && endColor.a >= 1;
}

ENGINE_COMPONENT_DERIVED(LineRenderer, Renderer, "LineRenderer") {
  t.Field("positions", &LineRenderer::positions);
  t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.Field("loop", &LineRenderer::loop);
  t.Field("startWidth", &LineRenderer::startWidth);
  t.Field("endWidth", &LineRenderer::endWidth);
  t.Field("startColor", &LineRenderer::startColor);
  t.Field("endColor", &LineRenderer::endColor);
  t.Field("colors", &LineRenderer::colors);
  t.Field("alignment", &LineRenderer::alignment);
  t.Field("cornerVertices", &LineRenderer::cornerVertices);
  t.Field("capVertices", &LineRenderer::capVertices);
}

}  // namespace engine
