/*
 * Finds a widget's rectangle transform and registers its colour and raycast flag as fields; the
 * tint, set by whatever drives the widget, is not registered.
 */
#include "platform/ui/graphic.h"

#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

void Graphic::DescribeFields(FieldTableFor<Graphic>& t) {
  t.Field("color", &Graphic::color_);
  t.Field("raycastTarget", &Graphic::raycastTarget_);
}

}  // namespace engine

ENGINE_COMPONENT(engine::Graphic, "Graphic") { engine::Graphic::DescribeFields(t); }
