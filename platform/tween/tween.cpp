/*
 * Carries a tween from its delay to its completion call, plays sequences, and implements the
 * handles. GoTo is the way forward for each kind: it waits out the delay, calls Begin once,
 * renders, and at the end marks the tween done and makes the call. The runner drives it with a
 * growing total, Complete with the full length, and a sequence with time counted from where the
 * child was placed. Handles share the core with the runner, and its begun, done and nested flags
 * decide what they may still change.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/tween/tween_runner.h"

namespace engine {
namespace detail {

namespace {
// Frame times summed in floats fall short of round durations by a hair; that much counts as there.
constexpr double kSlack = 1e-5;
}  // namespace

void TweenCore::GoTo(double total) {
  if (done) return;
  elapsed = total;
  // While the delay lasts begun stays false, so the start value is not read yet and SetDelay still
  // works.
  if (elapsed + kSlack < delay) return;
  // Tested before Begin and Render, since both may use getters and setters that hold the target by
  // reference.
  if (TargetGone()) {
    Stop();
    return;
  }
  if (!begun) {
    begun = true;
    Begin();
  }
  // With delay 0.2 and duration 0.3, an elapsed time of 0.35 leaves 0.15, so Render gets 0.15. At
  // 0.499995 only 0.000005 is left, which is within kSlack and counts as the end.
  const double left = static_cast<double>(duration) - std::max(0.0, elapsed - delay);
  const bool atEnd = left <= kSlack;
  Render(atEnd ? duration : duration - static_cast<float>(left));
  // Render can run code that stops this very tween; then the completion call is not made.
  if (done || !atEnd) return;
  // Set before the call, so that a callback that completes this tween again finds it over.
  done = true;
  if (onComplete) {
    const std::function<void()> fn = std::move(onComplete);
    // A moved-from std::function has an unspecified state, so the member is emptied explicitly.
    onComplete = nullptr;
    fn();
  }
}

bool TweenCore::Matches(const Object* query) const {
  const Object* t = target.GetObject();
  if (!t || !query) return false;
  if (t == query) return true;
  // A tween aimed at a component is also found through its game object. The reverse does not hold:
  // asking for a component does not find tweens aimed at the object.
  const auto* component = dynamic_cast<const Component*>(t);
  return component && &component->gameObject() == query;
}

// Entries on one time line, kept in order of their start; equal starts keep the order of placing.
class SequenceCore final : public TweenCore {
 public:
  struct Entry {
    float start;
    std::shared_ptr<TweenCore> tween;  // or a call
    std::function<void()> call;
    bool called = false;
  };

  // A tween takes up its delay as well as its duration: placed at 1 with delay 0.5 and duration 2,
  // it ends at 3.5. The cursor moves to the latest end, so an Append after an Insert lands behind
  // both.
  void Place(float start, std::shared_ptr<TweenCore> tween, std::function<void()> call) {
    const float end = start + (tween ? tween->delay + tween->duration : 0);
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), start,
                                     [](float s, const Entry& e) { return s < e.start; });
    entries_.insert(at, Entry{start, std::move(tween), std::move(call)});
    duration = std::max(duration, end);
    cursor_ = std::max(cursor_, end);
  }
  float cursor() const { return cursor_; }
  void Extend(float seconds) {
    cursor_ += std::max(0.0f, seconds);
    duration = std::max(duration, cursor_);
  }

  // The children are in the runner's list as well; marking them done lets its next sweep drop
  // them.
  void Stop() override {
    done = true;
    for (Entry& e : entries_)
      if (e.tween) e.tween->Stop();
  }

 private:
  void Render(float local) override {
    // Index loop: a call may place more entries.
    for (size_t i = 0; i < entries_.size() && !done; ++i) {
      // Entries are sorted by start, so nothing after this one is due either.
      if (entries_[i].start > local) break;
      Entry& e = entries_[i];
      if (e.tween) {
        // The limit gives the child exactly its full length when a frame runs past it: a 0.3
        // second tween placed at 0 gets 0.3 when local is 0.4.
        e.tween->GoTo(std::min(static_cast<double>(local - e.start),
                               static_cast<double>(e.tween->delay) + e.tween->duration));
      } else if (!e.called) {
        e.called = true;
        if (e.call) e.call();
      }
    }
  }

  std::vector<Entry> entries_;
  float cursor_ = 0;  // where Append places the next entry
};

Tween Start(std::shared_ptr<TweenCore> core, Object* target, float duration) {
  core->duration = std::max(0.0f, duration);
  // Tells a tween that never had a target from one whose target is gone; TargetGone needs both
  // facts.
  core->hasTarget = target != nullptr;
  core->target.Reset(target);
  TweenRunner::Current().Add(core);
  return Tween(std::move(core));
}

}  // namespace detail

// ---- Tween ------------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // The elapsed time includes the delay, so changing it after the start would shift the tween
  // along its movement.
  if (core_ && !core_->begun) core_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (core_) core_->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (core_) {
    core_->hasTarget = target != nullptr;
    core_->target.Reset(target);
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_ && !core_->done) core_->onComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!core_) return;
  if (complete) core_->Complete();
  core_->Stop();
}

void Tween::Complete() {
  if (core_) core_->Complete();
}

// ---- Sequence ---------------------------------------------------------------------------------

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

detail::SequenceCore* Sequence::sequence() const {
  // The cast relies on the constructor accepting only a SequenceCore. A finished sequence gives
  // null, which turns the placing methods into no-ops.
  return core_ && !core_->done ? static_cast<detail::SequenceCore*>(core_.get()) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (detail::SequenceCore* s = sequence()) Insert(s->cursor(), tween);
  return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
  detail::SequenceCore* s = sequence();
  if (!s || !tween.IsActive()) return *this;
  // A tween has one driver, so one that is already placed or begun is refused. A sequence inside
  // itself would own itself and render without end.
  if (tween.core_->nested || tween.core_->begun || tween.core_.get() == s) {
    Debug::LogWarning("tween: a tween that already runs (alone or in a sequence) cannot be placed in a sequence");
    return *this;
  }
  // From here on the runner passes over the tween and leaves it to the sequence.
  tween.core_->nested = true;
  s->Place(std::max(0.0f, time), tween.core_, nullptr);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (detail::SequenceCore* s = sequence()) s->Extend(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (detail::SequenceCore* s = sequence()) s->Place(s->cursor(), nullptr, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  if (detail::SequenceCore* s = sequence()) s->Place(std::max(0.0f, time), nullptr, std::move(fn));
  return *this;
}

// ---- Facade -----------------------------------------------------------------------------------

Sequence Tweens::CreateSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  // Starts with no length and grows as entries are placed. Without a delay, a sequence still empty
  // at its first update finishes there, so fill it before then.
  detail::Start(core, nullptr, 0);
  return Sequence(std::move(core));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  // With no length of its own, the tween begins and ends in the same step once the delay is over,
  // and the completion call is fn.
  Tween call = detail::Start(std::make_shared<detail::CallCore>(), nullptr, 0);
  call.SetDelay(delay).SetIgnoreTimeScale(ignoreTimeScale).OnComplete(std::move(fn));
  return call;
}

int Tweens::Kill(const Object* target, bool complete) { return TweenRunner::Current().Kill(target, complete); }
int Tweens::Complete(const Object* target) { return TweenRunner::Current().Complete(target); }
int Tweens::ActiveCount(const Object* target) { return TweenRunner::Current().ActiveCount(target); }

}  // namespace engine
