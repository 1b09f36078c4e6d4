#pragma once
// The tutorial finger's gesture: while shown, the finger presses on the start marker of the lot's
// first car, drags to the bay of that car's colour, rests there and starts over. On a canvas (the
// HUD's hint) it follows the camera as it frames the lot; in the world (the tutorial overlay's
// guide) it moves over the ground itself. Its object's pivot is the fingertip.
#include <optional>
#include <utility>

#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace engine {
class RectTransform;
}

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
  // Puts the fingertip where the ground point shows on screen; false when it cannot be placed.
  bool PlaceOnScreen(engine::RectTransform& rect, const engine::Vector3& ground) const;

  float m_time = 0;
};
