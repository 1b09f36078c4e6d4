#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "platform/core/type_registry.h"
#include "platform/math/scalar.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
  const Vector2 ref = referenceResolution_;
  if (ref.x <= 0 || ref.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1.0f;
  const float m = Clamp01(matchWidthOrHeight_);
  const float logWidth = std::log2(screenSize.x / ref.x);
  const float logHeight = std::log2(screenSize.y / ref.y);
  return std::exp2(logWidth + (logHeight - logWidth) * m);
}

void CanvasScaler::DescribeFields(FieldTableFor<CanvasScaler>& t) {
  t.Field("referenceResolution", &CanvasScaler::referenceResolution_);
  t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
}

}  // namespace engine

ENGINE_COMPONENT(engine::CanvasScaler, "CanvasScaler") { engine::CanvasScaler::DescribeFields(t); }
