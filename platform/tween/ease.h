#pragma once
// Eases: how a tween's progress (0 to 1 over its duration) maps to how far along its value is.
// Registered as an enum so components can author them by name ("Linear", "OutBack"...).
#include "platform/core/type_registry.h"

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased value of progress t, t clamped to [0, 1]. Every ease gives exactly 0 at 0 and 1 at 1;
// the back and elastic eases leave [0, 1] in between.
float EaseValue(Ease ease, float t);

}  // namespace engine

ENGINE_DECLARE_ENUM(engine::Ease);
