#pragma once
// Tweens: values moved over time with an ease, sequences of them, and delayed calls.
//
//   Tweens::LocalMoveY(offset, 0.3f, 0.2f).SetEase(Ease::Linear).OnComplete([this] { ... });
//   Sequence s = Tweens::CreateSequence();
//   s.Append(Tweens::MoveX(cam, x1, 0.3f)).AppendCallback(swapCar).Append(Tweens::MoveX(cam, x2, 0.3f));
//   Tweens::Complete(&camera.transform());  Tweens::Kill(&camera.transform());
//
// A tween runs from the frame it is made, advanced once per frame in the engine's Tweens phase by
// the frame's scaled time (or real time, SetIgnoreTimeScale). It takes its start value when its
// delay is over and lands exactly on its end value, whatever the frame times; the completion
// call follows. A tween with a target ends, without its completion call, once the target is
// destroyed; its getter and setter are only called while the target lives.
//
// Other modules add shortcuts for their own types in namespace Tweens on top of To():
//   Tween FillAmount(Image& i, float to, float d) {
//     return To<float>(&i, [&i] { return i.fillAmount(); }, [&i](float v) { i.SetFillAmount(v); }, to, d);
//   }
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/tween/ease.h"

namespace engine {

namespace detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Moves to `total` seconds after the tween was made (its delay included).
  void GoTo(double total);
  // Jumps to the end (completion call included) unless it is over already.
  void Complete() { GoTo(static_cast<double>(delay) + duration); }
  // Ends it where it is, without the completion call.
  virtual void Stop() { done = true; }
  bool Matches(const Object* query) const;
  bool TargetGone() const { return hasTarget && !target.GetObject(); }

  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  bool ignoreTimeScale = false;
  bool hasTarget = false;
  RefBase target;
  std::function<void()> onComplete;
  double elapsed = 0;   // since it was made, its delay included
  bool begun = false;   // its delay is over and it took its start value
  bool done = false;    // finished, stopped, or its target is gone
  bool nested = false;  // run by a sequence, not by itself

 protected:
  virtual void Begin() {}
  // Shows the state at `local` seconds into the movement (0 to duration; at duration, the end).
  virtual void Render(float local) = 0;
  friend class SequenceCore;
};

class CallCore final : public TweenCore {
  void Render(float) override {}
};

// Interpolation without clamping (back and elastic eases overshoot).
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector4 TweenLerp(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(const Color& a, const Color& b, float t) {
  return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}

template <class T>
class ValueCore final : public TweenCore {
 public:
  std::function<T()> get;
  std::function<void(const T&)> set;
  T start{};
  T end{};

 private:
  void Begin() override { start = get(); }
  void Render(float local) override {
    set(local >= duration ? end : TweenLerp(start, end, EaseValue(ease, local / duration)));
  }
};

class SequenceCore;

}  // namespace detail

// A handle to a tween, a sequence or a delayed call; default-constructed, it is none. Handles are
// cheap to copy and safe to keep after the tween is over (then they do nothing).
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Made, and neither finished nor killed.
  bool IsActive() const { return core_ && !core_->done; }

  Tween& SetEase(Ease ease);
  // Seconds before it begins; ignored once it has begun.
  Tween& SetDelay(float seconds);
  // Advance on real time, so that it runs on while the game's time scale is 0.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // The object that Tweens::Kill and Complete find it by; shortcuts set it.
  Tween& SetTarget(Object* target);
  Tween& OnComplete(std::function<void()> fn);

  // Stops it where it is; with `complete`, jumps to the end and makes the completion call first.
  void Kill(bool complete = false);
  // Jumps to the end and makes the completion call.
  void Complete();

  float duration() const { return core_ ? core_->duration : 0; }
  float delay() const { return core_ ? core_->delay : 0; }

 protected:
  friend class Sequence;
  std::shared_ptr<detail::TweenCore> core_;
};

// Tweens and calls placed on one time line, run as one tween. A tween placed in a sequence is
// run by it (its own delay counts from where it is placed, and the sequence's time mode applies);
// set its delay and duration before placing it. Entries at the same time run in placing order.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

  // After everything placed so far.
  Sequence& Append(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  // At `time` seconds from the sequence's start.
  Sequence& Insert(float time, const Tween& tween);
  Sequence& InsertCallback(float time, std::function<void()> fn);

 private:
  detail::SequenceCore* sequence() const;
};

namespace Tweens {

// Moves a value from what `get` returns when the tween begins to `end`.
template <class T>
Tween To(Object* target, std::function<T()> get, std::function<void(const T&)> set, T end, float duration);
Sequence CreateSequence();
// Calls fn after `delay` seconds; by default on real time, independent of the time scale.
Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);

// Every running tween whose target is `target` (or, for an object, any of its components).
int Kill(const Object* target, bool complete = false);
int Complete(const Object* target);
int ActiveCount(const Object* target);

}  // namespace Tweens

// ---- Implementation ---------------------------------------------------------------------------

namespace detail {
// Hands a new tween to the current engine's tween runner.
Tween Start(std::shared_ptr<TweenCore> core, Object* target, float duration);
}  // namespace detail

template <class T>
Tween Tweens::To(Object* target, std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
  auto core = std::make_shared<detail::ValueCore<T>>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->end = end;
  return detail::Start(std::move(core), target, duration);
}

}  // namespace engine
