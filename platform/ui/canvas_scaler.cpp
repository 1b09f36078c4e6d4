/*
 * Turns a screen size into pixels per canvas unit by comparing it with the reference resolution,
 * along one axis or as a blend of both.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_registry.h"
#include "platform/math/scalar.h"

ENGINE_DEFINE_ENUM(engine::ScreenMatchMode, "ScreenMatchMode",
                   {{"MatchWidthOrHeight", engine::ScreenMatchMode::MatchWidthOrHeight},
                    {"Expand", engine::ScreenMatchMode::Expand},
                    {"Shrink", engine::ScreenMatchMode::Shrink}});

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
  const Vector2 ref = referenceResolution_;
  // This also protects the divisions and logarithms below from zero and negative sizes.
  if (ref.x <= 0 || ref.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1.0f;
  const float widthRatio = screenSize.x / ref.x, heightRatio = screenSize.y / ref.y;
  switch (screenMatchMode_) {
    case ScreenMatchMode::Expand:
      return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
      return std::max(widthRatio, heightRatio);
    // Leaves the switch for the blend below; the other modes have already returned.
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  const float m = Clamp01(matchWidthOrHeight_);
  const float logWidth = std::log2(widthRatio);
  const float logHeight = std::log2(heightRatio);
  // Example: ratios 2 (width) and 1 (height) with m 0.5 have logs 1 and 0, so the result is 2^0.5,
  // about 1.41, not the plain average 1.5.
  return std::exp2(logWidth + (logHeight - logWidth) * m);
}

void CanvasScaler::DescribeFields(FieldTableFor<CanvasScaler>& t) {
  t.Field("referenceResolution", &CanvasScaler::referenceResolution_);
  t.Field("screenMatchMode", &CanvasScaler::screenMatchMode_);
  t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
}

}  // namespace engine

ENGINE_COMPONENT(engine::CanvasScaler, "CanvasScaler") { engine::CanvasScaler::DescribeFields(t); }
