#pragma once
// The tutorial finger's gesture: while shown, the finger presses on the start marker of the lot's
// first car, drags to the bay of that car's colour, rests there and starts over, following the
// camera as it frames the lot. Its object's pivot is the fingertip.
#include <optional>
#include <utility>

#include "platform/core/component.h"
#include "platform/math/vector.h"

class FingerGuideMotion : public engine::Component {
 public:
  float pressSeconds = 0.4f;  // on the marker, pressing
  float dragSeconds = 1.3f;   // along the way to the bay
  float holdSeconds = 0.5f;   // on the bay, before it starts over
  float pressedScale = 0.85f;

  void OnEnable() override { m_time = 0; }
  void LateUpdate() override;

  // Where the gesture begins and ends on the ground: the first car's start marker and its bay.
  static std::optional<std::pair<engine::Vector3, engine::Vector3>> GroundPath();

 private:
  float m_time = 0;
};
