/*
 * Evaluates a keyframed curve with cubic Hermite interpolation, holding the end values outside the
 * key range.
 */
#include "platform/math/curve.h"

#include <algorithm>

namespace engine {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time get slope 0 instead of a division by zero.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve{{{t0, v0, 0, slope}, {t1, v1, slope, 0}}};
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Needs keys sorted by time. The two range checks above ensure that hi has a key before it and
  // isn't the end.
  const auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                                   [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& k1 = *hi;
  const Keyframe& k0 = *(hi - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time, hence the factor dt. Linear(0, 0, 2, 10) at 0.5 has s =
  // 0.25 and sums 1.40625 + 1.5625 - 0.46875 = 2.5.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
