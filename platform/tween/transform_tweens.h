#pragma once
// Tween shortcuts for transforms: world and local position (whole or one axis), local scale, and
// the position shake. Each is targeted at the transform (Tweens::Kill(&transform) finds it).
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace engine::Tweens {

Tween Move(Transform& t, const Vector3& to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween LocalMove(Transform& t, const Vector3& to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
Tween LocalMoveZ(Transform& t, float to, float duration);
Tween LocalScale(Transform& t, const Vector3& to, float duration);
Tween LocalScale(Transform& t, float to, float duration);

struct ShakeSettings {
  float duration = 1;
  Vector3 strength{1, 1, 1};  // largest offset along each axis
  int vibrato = 10;           // jolts per second
  float randomness = 90;      // degrees (0 to 180) by which each jolt may turn away from straight back
  bool fadeOut = true;        // jolts shrink to nothing toward the end
};

// Jolts the local position around where it is when the shake begins, and puts it back there
// exactly at the end (or when the shake is completed). Eases do not apply to shakes.
Tween ShakePosition(Transform& t, const ShakeSettings& settings);
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

}  // namespace engine::Tweens
