#pragma once
// CanvasScaler: sizes the canvas on its object from a reference resolution, so that layouts
// authored for one portrait screen fit others.
//
// The scale factor blends, in log space, the width ratio and the height ratio of the screen to
// the reference: matchWidthOrHeight 0 keeps the reference width across the canvas, 1 keeps the
// reference height, values between mix the two.
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace engine {

template <class T>
class FieldTableFor;

class CanvasScaler : public Component {
 public:
  const Vector2& referenceResolution() const { return referenceResolution_; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetReferenceResolution(Vector2 v) { referenceResolution_ = v; }
  void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }

  // Screen pixels per canvas unit on a screen of this size; 1 when either size is not positive.
  float ScaleFactorFor(Vector2 screenSize) const;

  static void DescribeFields(FieldTableFor<CanvasScaler>& t);

 private:
  Vector2 referenceResolution_{1080, 1920};
  float matchWidthOrHeight_ = 0;
};

}  // namespace engine
