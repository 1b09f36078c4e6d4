/*
 * Moves a fingertip through a looping press, drag and hold between two ground points. Each
 * LateUpdate asks GroundPath for the points, advances the time within the cycle, derives position
 * and scale from it, and places the object through PlaceOnScreen on a canvas or directly in the
 * world. The new time is stored only after a placement, so the gesture pauses where it was while
 * there is no path, camera or parent.
 */
#include "screens/finger_guide_motion.h"

#include <algorithm>
#include <cmath>

#include "gameplay/car.h"
#include "gameplay/game_play.h"
#include "gameplay/goal.h"
#include "gameplay/level.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/camera/camera.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"

using namespace engine;
using namespace Vandrel::Game;

ENGINE_COMPONENT(FingerGuideMotion, "FingerGuideMotion") {
  t.Field("pressSeconds", &FingerGuideMotion::pressSeconds);
  t.Field("dragSeconds", &FingerGuideMotion::dragSeconds);
  t.Field("holdSeconds", &FingerGuideMotion::holdSeconds);
  t.Field("pressedScale", &FingerGuideMotion::pressedScale);
}

namespace {

float SmoothStep(float t) {
  // The clamp lets callers pass times outside their phase: too early gives 0, too late gives 1.
  // Inside, 0.25 eases to about 0.156 and 0.5 stays 0.5.
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

std::optional<std::pair<Vector3, Vector3>> FingerGuideMotion::GroundPath() {
  const GamePlay* game = GamePlay::Instance.Get();
  if (!game || !game->Level) return std::nullopt;
  const Level& level = *game->Level;
  for (const Ref<Car>& car : level.Cars) {
    // A car without a vehicle, a matching start line or a goal of its colour is passed over, so
    // the path may belong to a later car.
    if (!car || !car->_vehicle) continue;
    const auto start = std::find_if(level.StartLines.begin(), level.StartLines.end(),
                                    [&](const Ref<StartLine>& s) { return s && s->Vehicle == car->_vehicle; });
    const auto goal = std::find_if(level.Goals.begin(), level.Goals.end(),
                                   [&](const Ref<Goal>& g) { return g && g->_color == car->_bodyColor; });
    if (start != level.StartLines.end() && goal != level.Goals.end())
      return std::pair{(*start)->transform().position(), (*goal)->transform().position()};
  }
  return std::nullopt;
}

void FingerGuideMotion::LateUpdate() {
  const std::optional<std::pair<Vector3, Vector3>> path = GroundPath();
  if (!path) return;
  const float cycle = pressSeconds + dragSeconds + holdSeconds;
  // Wraps at the end of the cycle: with the default 2.2 seconds, 2.3 becomes 0.1. The lower bound
  // keeps the divisor above zero when the phases are all set to 0.
  const float time = std::fmod(m_time + Time::deltaTime(), std::max(cycle, 0.01f));

  const float travelled = SmoothStep((time - pressSeconds) / std::max(dragSeconds, 0.01f));
  const Vector3 ground = Vector3::Lerp(path->first, path->second, travelled);
  // Pressed from the moment it lands on the marker until it has reached the bay.
  const float pressIn = SmoothStep(time / std::max(pressSeconds * 0.5f, 0.01f));
  const float release = SmoothStep((time - pressSeconds - dragSeconds) / std::max(holdSeconds * 0.5f, 0.01f));
  // The release ends halfway through the hold. With pressedScale 0.85 the finger is at 0.85 when
  // fully pressed and at 0.925 when half released.
  const float scale = 1 + (pressedScale - 1) * pressIn * (1 - release);

  if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
    if (!PlaceOnScreen(*rect, ground)) return;
    rect->SetLocalScale({scale, scale, 1});
  } else {
    transform().SetPosition(ground);
    transform().SetLocalScale({scale, scale, scale});
  }
  m_time = time;
}

bool FingerGuideMotion::PlaceOnScreen(RectTransform& rect, const Vector3& ground) const {
  const Camera* camera = Camera::main();
  if (!camera || !transform().parent()) return false;
  const Vector3 screen = camera->WorldToScreenPoint(ground);
  ScreenFrame frame;
  Rect parentRect;
  PlacementOf(*transform().parent(), frame, parentRect);
  // A zero scale would make the divisions below meaningless, so the finger stays where it is.
  if (frame.scale.x == 0 || frame.scale.y == 0) return false;
  const Vector2 local{(screen.x - frame.origin.x) / frame.scale.x, (screen.y - frame.origin.y) / frame.scale.y};
  // The anchored position counts from the anchor, not from the parent's origin. For a parent rect
  // from -200 with width 400 and anchorMin 0.25 the anchor lies at -100, so local 50 becomes 150.
  const Vector2 anchor{parentRect.x + parentRect.width * rect.anchorMin().x,
                       parentRect.y + parentRect.height * rect.anchorMin().y};
  rect.SetAnchoredPosition({local.x - anchor.x, local.y - anchor.y});
  return true;
}
