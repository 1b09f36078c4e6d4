/*
 * Runs coroutines and delayed calls on behalf of components. Start takes over a coroutine frame,
 * links it to a heap record and resumes it; each wait stores its terms in that record, and
 * ResumeDue or ResumeEndOfFrame later checks them and resumes the innermost routine. Ending or
 * stopping only sets flags, and Sweep destroys the frames once the routine is off the call stack.
 */
#include "platform/core/routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {
namespace {
// Frame times summed in floating point fall a hair short of round figures (30 frames of 1/60 s
// add up to just under 0.5 s); a wait of 0.5 s should still end on the 30th frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  RoutineRecord* record = p.record;
  // A finished child hands control straight to its parent, unless the routine was stopped
  // meanwhile; then nothing more of the chain runs. Only the outermost routine, which has no
  // continuation, marks the record done.
  if (p.continuation && !(record && record->stopped)) {
    if (record) record->current = p.continuation;
    return p.continuation;
  }
  if (record && !p.continuation) record->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("routine stopped by an error: ") + e.what());
  } catch (...) {
    Debug::LogError("routine stopped by an unknown error");
  }
  // Final suspend runs next and sees this flag, so an error in a child also ends the routines
  // awaiting it.
  if (record) record->stopped = true;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  RoutineRecord* record = parent.promise().record;
  // The child shares its parent's record, so its waits are stored where the scheduler looks, and
  // `current` makes the next resume enter the child rather than the root.
  child.promise().record = record;
  child.promise().continuation = parent;
  if (record) record->current = child;
  return child;
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineRecord* record = h.promise().record;
  if (!record) return;
  // Stamped here rather than in the Wait functions; ResumeDue compares it so that even Seconds(0)
  // lasts until a later frame.
  wait.frame = Engine::Current().time().frameCount;
  record->wait = std::move(wait);
}

namespace Wait {

detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, 0, {}}}; }

detail::WaitAwaiter Seconds(float seconds) {
  return {{WaitKind::Seconds, 0, Engine::Current().time().time + seconds, {}}};
}

detail::WaitAwaiter RealSeconds(float seconds) {
  return {{WaitKind::RealSeconds, 0, Engine::Current().time().unscaledTime + seconds, {}}};
}

detail::WaitAwaiter Until(std::function<bool()> condition) {
  return {{WaitKind::Until, 0, 0, std::move(condition)}};
}

detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, 0, {}}}; }

}  // namespace Wait

bool RoutineHandle::IsRunning() const {
  Engine* engine = Engine::CurrentOrNull();
  return engine && id_ != 0 && engine->routines().IsRunning(id_);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  auto record = std::make_unique<RoutineRecord>();
  RoutineRecord* r = record.get();
  r->id = nextId_++;
  r->owner = &owner;
  r->root = routine.Release();
  // An empty Routine, such as a moved-from one, yields a handle with id 0.
  if (!r->root) return {};
  r->root.promise().record = r;
  r->current = r->root;
  records_.push_back(std::move(record));
  owner.routines_.push_back(r);
  // Copied now because the Sweep below may free the record. A routine that ends without waiting
  // still returns a nonzero id, for which IsRunning is false.
  const uint64_t id = r->id;
  Resume(*r);
  if (r->done || r->stopped) Sweep();
  return RoutineHandle(id);
}

void RoutineScheduler::Resume(RoutineRecord& r) {
  r.wait = WaitState{};
  // While this count is above zero Sweep leaves the frame alone. A routine that stops itself is
  // thus only marked; once it suspends, the flag set below lets the next Sweep free it.
  ++r.running;
  r.current.resume();
  --r.running;
  if (r.done || r.stopped) needsSweep_ = true;
}

void RoutineScheduler::Stop(uint64_t id) {
  for (const auto& r : records_)
    if (r->id == id && !r->done) {
      r->stopped = true;
      needsSweep_ = true;
    }
  Sweep();
}

void RoutineScheduler::StopAllOf(Component& owner) {
  // Only marks here, because Finish removes entries from this same list during the Sweep.
  for (RoutineRecord* r : owner.routines_) r->stopped = true;
  needsSweep_ = true;
  Sweep();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  for (const auto& r : records_)
    if (r->id == id) return !r->done && !r->stopped;
  return false;
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->done && !r->stopped; }));
}

void RoutineScheduler::Finish(RoutineRecord& r) {
  if (r.owner) std::erase(r.owner->routines_, &r);
  r.owner = nullptr;
  if (r.root) r.root.destroy();  // nested routines go with the frames awaiting them
  r.root = nullptr;
}

void RoutineScheduler::Sweep() {
  if (!needsSweep_) return;
  needsSweep_ = false;
  // A routine still on the call stack is torn down later, once it has suspended.
  for (const auto& r : records_)
    if ((r->done || r->stopped) && r->running == 0) Finish(*r);
  std::erase_if(records_, [](const auto& r) {
    if (!(r->done || r->stopped)) return false;
    return r->running == 0;
  });
  // Records still running were kept, so the flag is raised again for a later Sweep.
  for (const auto& r : records_)
    if (r->done || r->stopped) needsSweep_ = true;
}

void RoutineScheduler::ResumeDue(uint64_t frame, double scaledTime, double realTime) {
  // Routines started during the pass lie beyond n and wait for the next one; the second bound
  // covers a nested Sweep shrinking the list.
  const size_t n = records_.size();
  for (size_t i = 0; i < n && i < records_.size(); ++i) {
    RoutineRecord& r = *records_[i];
    if (r.done || r.stopped || r.running > 0) continue;
    const WaitState& w = r.wait;
    // A wait begun in frame 10 is passed over when frame is 10 and first tested at 11.
    if (w.frame >= frame) continue;  // every wait lasts at least until the next frame
    bool due = false;
    switch (w.kind) {
      case WaitKind::None:
      case WaitKind::NextFrame: due = true; break;
      case WaitKind::Seconds: due = scaledTime + kTimeSlack >= w.until; break;
      case WaitKind::RealSeconds: due = realTime + kTimeSlack >= w.until; break;
      case WaitKind::Until: due = !w.condition || w.condition(); break;
      case WaitKind::EndOfFrame: due = false; break;
    }
    if (due && !r.stopped) Resume(r);
  }
  Sweep();

  const size_t calls = calls_.size();
  for (size_t i = 0; i < calls && i < calls_.size(); ++i) {
    if (!calls_[i].fn || calls_[i].due > scaledTime + kTimeSlack) continue;
    // Moved out before the call because fn may Invoke and reallocate calls_. The emptied entry is
    // erased after the loop, which keeps indices steady; calls run in the order they were added,
    // not by due time.
    std::function<void()> fn = std::move(calls_[i].fn);
    calls_[i].fn = nullptr;
    fn();
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return !c.fn; });
}

void RoutineScheduler::ResumeEndOfFrame(uint64_t frame) {
  const size_t n = records_.size();
  for (size_t i = 0; i < n && i < records_.size(); ++i) {
    RoutineRecord& r = *records_[i];
    if (r.done || r.stopped || r.running > 0) continue;
    // Unlike ResumeDue, this accepts waits begun in the current frame. A routine that awaits
    // EndOfFrame again has already been passed, so it resumes at the end of the next frame.
    if (r.wait.kind == WaitKind::EndOfFrame && r.wait.frame <= frame) Resume(r);
  }
  Sweep();
}

InvokeHandle RoutineScheduler::Invoke(Component& owner, std::function<void()> fn, double dueTime) {
  const uint64_t id = nextId_++;
  calls_.push_back({id, &owner, dueTime, std::move(fn)});
  return InvokeHandle(id);
}

void RoutineScheduler::CancelInvoke(uint64_t id) {
  // Cancelling empties the entry instead of erasing it, so it is harmless from inside a delayed
  // call; ResumeDue removes it later.
  for (DelayedCall& c : calls_)
    if (c.id == id) c.fn = nullptr;
}

void RoutineScheduler::CancelInvokesOf(const Component& owner) {
  for (DelayedCall& c : calls_)
    if (c.owner == &owner) c.fn = nullptr;
}

void RoutineScheduler::Clear() {
  for (const auto& r : records_) {
    r->stopped = true;
    if (r->running == 0) Finish(*r);
  }
  records_.clear();
  calls_.clear();
}

}  // namespace engine
