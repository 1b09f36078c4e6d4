#pragma once
// RectTransform: the placement of a widget as a rectangle inside its parent's rectangle.
//
// The parent's rectangle is divided by two anchors (minimum and maximum corner, as fractions of
// the parent's size). The widget's size is the distance between the anchors plus sizeDelta; its
// pivot (a fraction of its own size) sits at the anchors' point of the pivot plus
// anchoredPosition. The offsets are the same layout seen from the corners: offsetMin is the
// distance from the lower-left anchor to the lower-left corner, offsetMax from the upper-right
// anchor to the upper-right corner. All values are in canvas units, x right and y up.
//
// Only these values and the local scale (x and y, around the pivot) place a widget on its canvas;
// the 3D local position and rotation of the Transform base play no part in the layout.
#include <memory>
#include <string>

#include "platform/core/transform.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace engine {

template <class T>
class FieldTableFor;

// Where a rectangle lies inside its parent's rectangle.
struct RectLayout {
  Vector2 pivotPosition;  // in the parent's space (relative to the parent's pivot)
  Rect rect;              // in the widget's own space (relative to its pivot)
};

// How a widget's own space maps to screen pixels: screen = origin + scale * local, per axis.
struct ScreenFrame {
  Vector2 origin;
  Vector2 scale{1, 1};
  Vector2 ToScreen(Vector2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
  Rect ToScreen(const Rect& local) const;
};

class RectTransform : public Transform {
 public:
  RectTransform() = default;

  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;

  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  // Move one corner and keep the other where it is.
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // The layout of this widget inside a parent rectangle (in the parent's space).
  RectLayout LayoutIn(const Rect& parentRect) const;
  // This widget's rectangle in its own space, from its parents up to the canvas.
  Rect rect() const;
  // Its rectangle in screen pixels (origin bottom-left, y up); zero-based and unscaled when the
  // widget is on no canvas.
  Rect screenRect() const;
  // The frame of its own space on screen, with rect() in it.
  void ScreenPlacement(ScreenFrame& frame, Rect& ownRect) const;

  void CopyPlacementFrom(const Transform& other) override;

  static void DescribeFields(FieldTableFor<RectTransform>& t);

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
};

// Where a child transform of any kind lies inside its parent's frame. A plain Transform on a
// canvas passes its parent's rectangle through unchanged.
void PlaceChild(const Transform& child, const ScreenFrame& parentFrame, const Rect& parentRect, ScreenFrame& frame,
                Rect& rect);
// The frame and rectangle of any transform, from its parents up to its root canvas.
void PlacementOf(const Transform& t, ScreenFrame& frame, Rect& rect);

// A new object with a RectTransform, under parent (keeping its local layout) or at the top level
// of the active scene.
GameObject* CreateUiObject(std::string name, Transform* parent = nullptr);

}  // namespace engine
