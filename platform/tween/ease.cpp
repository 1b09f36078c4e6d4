/*
 * Maps a tween's progress to an eased value. EaseValue settles the ends itself and passes only
 * progress strictly between 0 and 1 to Shape, which picks the formula. In-out forms squeeze the in
 * form into the first half and the out form into the second, meeting at 0.5. The table at the end
 * ties each ease to its authored name.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/math/scalar.h"

namespace engine {
namespace {

// Sets how far the back eases overshoot: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// The in-out form halves its curve, which would halve the overshoot; the larger factor brings it
// back to about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness, each touching 1 where it meets the next. Since n is d
// squared, the first reaches 1 at t = 1/d; the later ones are shifted to their own low points at
// 0.75, 0.9375 and 0.984375. For t = 0.5 the second applies: t becomes about -0.045 and the result
// is 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

// In, out and in-out forms of the power eases (n = 2 quad ... 5 quint).
float InPower(float t, int n) { return Power(t, n); }
// The in curve turned around both axes: for n = 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float t, int n) { return 1 - Power(1 - t, n); }
// For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875, symmetric about the middle.
float InOutPower(float t, int n) { return t < 0.5f ? Power(2 * t, n) / 2 : 1 - Power(2 - 2 * t, n) / 2; }

float Shape(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    // At t = 0 this would be 2^-10, about 0.001, and OutExpo misses 1 by as much at the other end;
    // EaseValue's exact ends cover both.
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Power(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * Power(t - 1, 3) + kBack * Power(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5f ? Power(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                      : (Power(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    // A sine with a period of 0.3 in t under an exponential envelope. The 0.75 offset is a quarter
    // period, which puts the sine at -1 at the resting end, so the formula lands on 1 here and on
    // 0 in OutElastic.
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      // A period of 4.5 in units of 20t. At t = 0.5 the angle is -1.125 * c, a quarter turn back,
      // so both halves give 0.5.
      constexpr float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // For t = 0.25 the first half takes OutBounce(0.5) = 0.765625 and gives about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // A value outside the enumerators eases linearly.
  return t;
}

}  // namespace

// Keeping t inside (0, 1) also keeps the square roots of the circular eases real. The test is
// written as !(t > 0) so that NaN gives 0 as well.
float EaseValue(Ease ease, float t) {
  // The ends are exact, whatever rounding the formulas do near them.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return Shape(ease, t);
}

}  // namespace engine

// Authored content refers to these names, so renaming one breaks the components that use it. A new
// ease needs an entry here and a case in Shape, or it falls back to linear.
ENGINE_DEFINE_ENUM(engine::Ease, "Ease",
                   {{"Linear", engine::Ease::Linear},           {"InSine", engine::Ease::InSine},
                    {"OutSine", engine::Ease::OutSine},         {"InOutSine", engine::Ease::InOutSine},
                    {"InQuad", engine::Ease::InQuad},           {"OutQuad", engine::Ease::OutQuad},
                    {"InOutQuad", engine::Ease::InOutQuad},     {"InCubic", engine::Ease::InCubic},
                    {"OutCubic", engine::Ease::OutCubic},       {"InOutCubic", engine::Ease::InOutCubic},
                    {"InQuart", engine::Ease::InQuart},         {"OutQuart", engine::Ease::OutQuart},
                    {"InOutQuart", engine::Ease::InOutQuart},   {"InQuint", engine::Ease::InQuint},
                    {"OutQuint", engine::Ease::OutQuint},       {"InOutQuint", engine::Ease::InOutQuint},
                    {"InExpo", engine::Ease::InExpo},           {"OutExpo", engine::Ease::OutExpo},
                    {"InOutExpo", engine::Ease::InOutExpo},     {"InCirc", engine::Ease::InCirc},
                    {"OutCirc", engine::Ease::OutCirc},         {"InOutCirc", engine::Ease::InOutCirc},
                    {"InBack", engine::Ease::InBack},           {"OutBack", engine::Ease::OutBack},
                    {"InOutBack", engine::Ease::InOutBack},     {"InElastic", engine::Ease::InElastic},
                    {"OutElastic", engine::Ease::OutElastic},   {"InOutElastic", engine::Ease::InOutElastic},
                    {"InBounce", engine::Ease::InBounce},       {"OutBounce", engine::Ease::OutBounce},
                    {"InOutBounce", engine::Ease::InOutBounce}});
