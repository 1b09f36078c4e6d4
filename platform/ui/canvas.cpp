/*
 * Keeps a canvas listed with the UI system while it is enabled and supplies the placement that
 * layout starts from. PlacementOf climbs from a widget to its root canvas, and RootPlacement
 * answers there with a frame and rectangle derived from the current screen size and scale factor.
 */
#include "platform/ui/canvas.h"

#include "platform/core/type_registry.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"

namespace engine {

bool Canvas::isRootCanvas() const {
  const Transform* p = transform().parent();
  // The search starts at the parent, so this canvas cannot be found as its own ancestor.
  return !p || !p->gameObject().GetComponentInParent<Canvas>(true);
}

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->ScaleFactorFor(UiSystem::Current().screenSize());
}

Vector2 Canvas::size() const { return UiSystem::Current().screenSize() / scaleFactor(); }

void Canvas::RootPlacement(ScreenFrame& frame, Rect& rect) const {
  const Vector2 screen = UiSystem::Current().screenSize();
  const float scale = scaleFactor();
  const Vector2 s = screen / scale;
  frame.origin = screen * 0.5f;
  frame.scale = {scale, scale};
  // Example: a 2160x3840 screen at scale 2 gives the rectangle {-540, -960, 1080, 1920} around
  // pixel (1080, 1920).
  rect = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

void Canvas::OnEnable() {
  UiSystem::Current().AddCanvas(*this);
  EventSystem::Current();  // a canvas on screen needs pointer events routed to it
}

void Canvas::OnDisable() {
  if (UiSystem* ui = Engine::Current().FindModule<UiSystem>()) ui->RemoveCanvas(*this);
}

void Canvas::DescribeFields(FieldTableFor<Canvas>& t) { t.Field("sortingOrder", &Canvas::sortingOrder_); }

}  // namespace engine

ENGINE_COMPONENT(engine::Canvas, "Canvas") { engine::Canvas::DescribeFields(t); }
