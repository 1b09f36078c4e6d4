#pragma once
// LineRenderer: a polyline of points drawn as a strip of the given widths.
//
// Points are in world space when `useWorldSpace` is set, otherwise in the object's local space.
// The strip faces the camera (View) or lies in the object's x-y plane (TransformZ). Its colour
// is the material's colour times the gradient from startColor to endColor, or times the colours
// of the points when every point has one.
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/renderer.h"

namespace engine {

enum class LineAlignment { View, TransformZ };

class LineRenderer : public Renderer {
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  bool loop = false;  // joins the last point back to the first
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  // One per point, or none: with as many as there are points, each point shows its own and the
  // line blends from one to the next; otherwise the start-to-end gradient is used.
  std::vector<Color> colors;
  LineAlignment alignment = LineAlignment::View;
  int cornerVertices = 0;  // extra vertices that round each corner
  int capVertices = 0;     // extra vertices that round each end

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Keeps the first n points; new points start at the origin.
  void SetPositionCount(int n);
  // Replaces every point: the count becomes the number given.
  void SetPositions(const std::vector<Vector3>& points);
  // Out of range: logged and ignored (origin for GetPosition).
  void SetPosition(int index, const Vector3& point);
  Vector3 GetPosition(int index) const;
  // The colour the line shows at point `index`, which lies `t` (0..1) of the way along it.
  Color ColorAt(int index, float t) const;
  // Every colour the line can show is fully opaque.
  bool IsOpaque() const;

 private:
  bool UsesPointColors() const;
};

}  // namespace engine

ENGINE_DECLARE_ENUM(engine::LineAlignment);
