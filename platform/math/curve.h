#pragma once
// A curve of keys (time, value, tangents) evaluated with cubic Hermite segments.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

struct AnimationCurve {
  std::vector<Keyframe> keys;  // sorted by time

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float value) { return AnimationCurve{{{0, value, 0, 0}}}; }

  // Value at time t; clamps to the first and last keys outside their range, 0 for an empty curve.
  float Evaluate(float t) const;
  bool operator==(const AnimationCurve&) const = default;
};

}  // namespace engine
