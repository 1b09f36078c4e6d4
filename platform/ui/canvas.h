#pragma once
// Canvas: the root of a tree of widgets drawn over the screen (screen-space overlay).
//
// A root canvas covers the whole screen. Its rectangle is the screen size in canvas units
// (pixels divided by the scale factor of a CanvasScaler on the same object, 1 without one), with
// its pivot at the centre. Root canvases draw in increasing sorting order (equal orders: in the
// order they were switched on), so the one with the highest order is on top and is hit first.
// A canvas below another canvas is drawn as part of that one's tree.
#include "platform/core/component.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // No canvas above this one.
  bool isRootCanvas() const;
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's size in canvas units.
  Vector2 size() const;
  // The screen frame of the canvas's own space and its rectangle in it.
  void RootPlacement(ScreenFrame& frame, Rect& rect) const;

  void OnEnable() override;
  void OnDisable() override;

  static void DescribeFields(FieldTableFor<Canvas>& t);

 private:
  int sortingOrder_ = 0;
};

}  // namespace engine
