/*
 * Builds tweens that drive a transform's position or scale, and a shake of its local position. The
 * plain moves give To a getter, which reads the start value when the tween begins, and a setter,
 * which writes the value on each step. The shake has a core of its own: Begin lays out a path of
 * offsets around the rest position and Render walks along it. Both kinds go through detail::Start,
 * which targets them at the transform and adds them to the current runner.
 */
#include "platform/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/math/quaternion.h"
#include "platform/tween/tween_runner.h"

namespace engine::Tweens {
namespace {

// One axis of a position, leaving the other two as they are when each frame's value is set.
Tween AxisTween(Transform& t, int axis, bool local, float to, float duration) {
  return To<float>(
      &t, [&t, axis, local] { return (local ? t.localPosition() : t.position())[axis]; },
      [&t, axis, local](float v) {
        // The position is read afresh on each step, so a MoveX and a MoveY on one transform can
        // run together without undoing each other's axis.
        Vector3 p = local ? t.localPosition() : t.position();
        p[axis] = v;
        local ? t.SetLocalPosition(p) : t.SetPosition(p);
      },
      to, duration);
}

class ShakeCore final : public detail::TweenCore {
 public:
  ShakeCore(Transform& t, const ShakeSettings& s, RandomGenerator& random) : transform_(t), settings_(s), random_(random) {}

 private:
  void Begin() override {
    // A shake that starts while another one is under way shares its rest: the position now is
    // a jolt of the first, and taking it as rest would leave the transform there at the end.
    rest_ = transform_.localPosition();
    // GoTo marks this shake as begun before it calls Begin, so it can turn up in this list itself.
    // Without the identity test the search could stop at it and miss the other shake.
    for (const auto& other : TweenRunner::Current().Active(&transform_))
      if (const auto* shake = dynamic_cast<const ShakeCore*>(other.get()); shake && shake != this && shake->begun) {
        rest_ = shake->rest_;
        break;
      }
    // Rest, the jolts, rest again; evenly spaced in time.
    const int jolts = std::max(1, static_cast<int>(std::ceil(settings_.vibrato * duration - 1e-4f)));
    const float turn = std::clamp(settings_.randomness, 0.0f, 180.0f);
    points_.assign(1, Vector3::Zero());
    Vector3 dir = RandomDirection();
    for (int i = 1; i <= jolts; ++i) {
      // Dividing by jolts + 1 keeps the last jolt above zero: 4 jolts fade as 0.8, 0.6, 0.4, 0.2,
      // and the closing rest point brings the 0.
      const float amplitude = settings_.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(jolts + 1) : 1.0f;
      points_.push_back(Vector3::Scale(dir, settings_.strength) * amplitude);
      // The next jolt heads back, turned by up to `turn` degrees about an axis across this one.
      Vector3 across = Vector3::Cross(dir, RandomDirection());
      // The cross product all but vanishes when its two directions are nearly parallel. Up stands
      // in then, and right if the jolt itself is near vertical, so there is an axis to normalize.
      if (across.SqrMagnitude() < 1e-8f) across = Vector3::Cross(dir, Vector3::Up());
      if (across.SqrMagnitude() < 1e-8f) across = Vector3::Right();
      dir = Quaternion::AngleAxis(random_.Range(-turn, turn), across.Normalized()) * -dir;
    }
    points_.push_back(Vector3::Zero());
  }

  void Render(float local) override {
    // Also catches a zero duration before the division below. The rest is written directly, with
    // no interpolation to leave a rounding error.
    if (local >= duration || points_.size() < 2) {
      transform_.SetLocalPosition(rest_);
      return;
    }
    const float segments = static_cast<float>(points_.size() - 1);
    // With 4 jolts there are 6 points and 5 segments. Halfway through, at is 2.5, so i is 2 and f
    // is 0.5: midway between the second and third jolts.
    const float at = local / duration * segments;
    // Rounding may bring at up to the segment count; the limit keeps i + 1 inside the list.
    const size_t i = std::min(static_cast<size_t>(at), points_.size() - 2);
    const float f = at - static_cast<float>(i);
    transform_.SetLocalPosition(rest_ + points_[i] + (points_[i + 1] - points_[i]) * f);
  }

  Vector3 RandomDirection() {
    for (;;) {
      const Vector3 v{random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)};
      const float m = v.SqrMagnitude();
      // Points outside the unit ball are drawn again, so directions do not crowd toward the
      // corners of the cube. Very short ones are dropped because dividing by their length would be
      // unreliable.
      if (m > 1e-4f && m <= 1) return v / std::sqrt(m);
    }
  }

  Transform& transform_;
  ShakeSettings settings_;
  RandomGenerator& random_;
  Vector3 rest_;
  // Offsets from rest_, not positions; the first and last are zero.
  std::vector<Vector3> points_;
};

}  // namespace

Tween Move(Transform& t, const Vector3& to, float duration) {
  return To<Vector3>(&t, [&t] { return t.position(); }, [&t](const Vector3& v) { t.SetPosition(v); }, to, duration);
}
Tween MoveX(Transform& t, float to, float duration) { return AxisTween(t, 0, false, to, duration); }
Tween MoveY(Transform& t, float to, float duration) { return AxisTween(t, 1, false, to, duration); }
Tween MoveZ(Transform& t, float to, float duration) { return AxisTween(t, 2, false, to, duration); }

Tween LocalMove(Transform& t, const Vector3& to, float duration) {
  return To<Vector3>(&t, [&t] { return t.localPosition(); }, [&t](const Vector3& v) { t.SetLocalPosition(v); }, to,
                     duration);
}
Tween LocalMoveX(Transform& t, float to, float duration) { return AxisTween(t, 0, true, to, duration); }
Tween LocalMoveY(Transform& t, float to, float duration) { return AxisTween(t, 1, true, to, duration); }
Tween LocalMoveZ(Transform& t, float to, float duration) { return AxisTween(t, 2, true, to, duration); }

Tween LocalScale(Transform& t, const Vector3& to, float duration) {
  return To<Vector3>(&t, [&t] { return t.localScale(); }, [&t](const Vector3& v) { t.SetLocalScale(v); }, to,
                     duration);
}
Tween LocalScale(Transform& t, float to, float duration) { return LocalScale(t, Vector3{to, to, to}, duration); }

Tween ShakePosition(Transform& t, const ShakeSettings& settings) {
  // The core keeps a reference to this generator, so the runner has to outlive the shake.
  auto core = std::make_shared<ShakeCore>(t, settings, TweenRunner::Current().random());
  core->ease = Ease::Linear;
  return detail::Start(std::move(core), &t, settings.duration);
}

Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakePosition(t, ShakeSettings{duration, {strength, strength, strength}, vibrato, randomness, fadeOut});
}

}  // namespace engine::Tweens
