/*
 * Computes where a transform lies on screen from its anchors, pivot and offsets. PlacementOf
 * climbs to the root canvas, then PlaceChild applies LayoutIn for each level on the way back down.
 * Nothing is cached, so rect and screenRect repeat that climb on each call.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"

namespace engine {

Rect ScreenFrame::ToScreen(const Rect& local) const {
  const Vector2 a = ToScreen(Vector2{local.xMin(), local.yMin()});
  const Vector2 b = ToScreen(Vector2{local.xMax(), local.yMax()});
  // A negative scale mirrors the rectangle; its corners swap.
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

// Example: size 100, pivot 0.5 and position 30 put the lower edge at -20 and the upper at 80, both
// measured from the anchors.
Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower edge and leaves the upper one in place. In the example above, raising -20 to 0
// cuts the size to 80 and moves the position to 40, so the upper edge stays at 80.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 change = v - offsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += Vector2{change.x * (1 - pivot_.x), change.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 change = v - offsetMax();
  sizeDelta_ += change;
  // The position follows by the pivot's share of the change, which keeps the lower edge fixed.
  anchoredPosition_ += Vector2{change.x * pivot_.x, change.y * pivot_.y};
}

RectLayout RectTransform::LayoutIn(const Rect& parentRect) const {
  const Vector2 lo{parentRect.x + anchorMin_.x * parentRect.width, parentRect.y + anchorMin_.y * parentRect.height};
  const Vector2 hi{parentRect.x + anchorMax_.x * parentRect.width, parentRect.y + anchorMax_.y * parentRect.height};
  // With equal anchors hi - lo is zero and sizeDelta is the size itself; with stretched anchors it
  // is added to the span, so a 1080 span with -40 gives 1040.
  const Vector2 size = hi - lo + sizeDelta_;
  RectLayout out;
  out.pivotPosition = Vector2{lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y} + anchoredPosition_;
  // Measured from the pivot, which is the origin of the child's own space.
  out.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  return out;
}

void PlaceChild(const Transform& child, const ScreenFrame& parentFrame, const Rect& parentRect, ScreenFrame& frame,
                Rect& rect) {
  const auto* rt = dynamic_cast<const RectTransform*>(&child);
  // A plain transform is transparent to layout: its children are placed as if directly in its
  // parent, and its own position and scale are ignored.
  if (!rt) {
    frame = parentFrame;
    rect = parentRect;
    return;
  }
  const RectLayout layout = rt->LayoutIn(parentRect);
  const Vector3& s = child.localScale();
  frame.origin = parentFrame.ToScreen(layout.pivotPosition);
  // Scale accumulates in the frame, while the rectangle stays in unscaled local units.
  frame.scale = {parentFrame.scale.x * s.x, parentFrame.scale.y * s.y};
  rect = layout.rect;
}

void PlacementOf(const Transform& t, ScreenFrame& frame, Rect& rect) {
  if (const Canvas* canvas = t.gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    canvas->RootPlacement(frame, rect);
    return;
  }
  ScreenFrame parentFrame;
  Rect parentRect;
  // Without a root canvas above, the topmost transform is laid out against the default frame and
  // rectangle.
  if (const Transform* p = t.parent()) PlacementOf(*p, parentFrame, parentRect);
  PlaceChild(t, parentFrame, parentRect, frame, rect);
}

void RectTransform::ScreenPlacement(ScreenFrame& frame, Rect& ownRect) const { PlacementOf(*this, frame, ownRect); }

Rect RectTransform::rect() const {
  ScreenFrame frame;
  Rect r;
  ScreenPlacement(frame, r);
  return r;
}

Rect RectTransform::screenRect() const {
  ScreenFrame frame;
  Rect r;
  ScreenPlacement(frame, r);
  return frame.ToScreen(r);
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
  Transform::CopyPlacementFrom(other);
  // Copying from a plain transform leaves the anchors, pivot, position and size as they were.
  if (const auto* o = dynamic_cast<const RectTransform*>(&other)) {
    anchorMin_ = o->anchorMin_;
    anchorMax_ = o->anchorMax_;
    pivot_ = o->pivot_;
    anchoredPosition_ = o->anchoredPosition_;
    sizeDelta_ = o->sizeDelta_;
  }
}

void RectTransform::DescribeFields(FieldTableFor<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_);
  t.Field("anchorMax", &RectTransform::anchorMax_);
  t.Field("pivot", &RectTransform::pivot_);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
  t.Field("sizeDelta", &RectTransform::sizeDelta_);
}

GameObject* CreateUiObject(std::string name, Transform* parent) {
  Scene* scene = parent ? parent->gameObject().scene() : nullptr;
  // The object gets its RectTransform at creation, since graphics on a plain transform are neither
  // drawn nor hit.
  GameObject* go = GameObject::CreateWithTransform(std::make_unique<RectTransform>(), std::move(name), scene);
  if (parent) go->transform().SetParent(parent, false);
  return go;
}

}  // namespace engine

ENGINE_COMPONENT_DERIVED(engine::RectTransform, engine::Transform, "RectTransform") {
  engine::RectTransform::DescribeFields(t);
}
