#pragma once
// Camera: a perspective view from its object along the object's forward, covering the screen.
//
// Camera space has the camera at its origin, x to the right, y up and +z forward (left-handed,
// like the world); the object's scale does not enter it. Screen points follow Screen's convention:
// pixels from the bottom-left corner, y up.
#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/matrix4.h"
#include "platform/math/vector.h"
#include "platform/physics/ray.h"

namespace engine {

class Camera : public Component {
 public:
  // Authored settings.
  float fieldOfView = 60;     // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.2f, 0.3f, 0.45f, 1};  // what the renderer clears to
  // Of the cameras switched on, the renderer draws the one of the highest depth: a scene added on
  // top (the shop with its display stand) brings a camera that takes over the view while it is
  // loaded, and the view goes back to the game's camera when it goes.
  float depth = 0;

  // Width over height of the screen.
  float aspect() const;
  // World space to camera space.
  Matrix4 viewMatrix() const;
  // Camera space to clip space; depth runs from -1 at the near plane to 1 at the far plane.
  Matrix4 projectionMatrix() const;

  // The ray from the near plane through a screen point, away from the camera.
  Ray ScreenPointToRay(const Vector2& screenPoint) const;
  // The screen point (x, y) of a world point, and its depth in front of the camera in world units
  // (z; negative behind the camera).
  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;

  // The first camera switched on among those tagged "MainCamera"; when none is tagged, the first
  // camera switched on; none when no camera is on.
  static Camera* main();
  // The camera the screen shows: the highest depth among those switched on; of equal depths the
  // one main() would pick, else the first switched on. None when no camera is on.
  static Camera* drawn();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
