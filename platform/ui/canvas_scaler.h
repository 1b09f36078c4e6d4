#pragma once
// CanvasScaler: sizes the canvas on its object from a reference resolution, so that layouts
// authored for one portrait screen fit others.
//
// MatchWidthOrHeight blends, in log space, the width ratio and the height ratio of the screen to
// the reference: matchWidthOrHeight 0 keeps the reference width across the canvas, 1 keeps the
// reference height, values between mix the two. Expand takes the smaller ratio, so the whole
// reference rectangle always fits on screen and the canvas grows along the longer side (anchored
// widgets move out to the edges); Shrink takes the larger ratio, so the canvas never exceeds the
// reference along either side.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/vector.h"

namespace engine {

enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

}  // namespace engine

ENGINE_DECLARE_ENUM(engine::ScreenMatchMode);

namespace engine {

template <class T>
class FieldTableFor;

class CanvasScaler : public Component {
 public:
  const Vector2& referenceResolution() const { return referenceResolution_; }
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetReferenceResolution(Vector2 v) { referenceResolution_ = v; }
  void SetScreenMatchMode(ScreenMatchMode m) { screenMatchMode_ = m; }
  void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }

  // Screen pixels per canvas unit on a screen of this size; 1 when either size is not positive.
  float ScaleFactorFor(Vector2 screenSize) const;

  static void DescribeFields(FieldTableFor<CanvasScaler>& t);

 private:
  Vector2 referenceResolution_{1080, 1920};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0;
};

}  // namespace engine
