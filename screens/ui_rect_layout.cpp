/*
 * Adjusts the rectangle once, in Awake, and only on the devices DeviceUtil picks out.
 */
#include "screens/ui_rect_layout.h"

#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "presentation/device_util.h"

ENGINE_COMPONENT(UIRectLayout, "UIRectLayout") {}

void UIRectLayout::Awake() {
  if (!DeviceUtil::IsIphoneXDevice()) return;
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  // Only rectangles whose right anchor is at the parent's right edge are moved.
  if (!rect || rect->anchorMax().x != 1) return;
  const engine::Vector2 top = rect->offsetMax();
  // A top offset of 0 becomes -44; the bottom edge stays put.
  rect->SetOffsetMax({top.x, top.y - kNotchHeight});
}
