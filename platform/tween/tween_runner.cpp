/*
 * Keeps the started tweens in one list and steps them once per frame from an engine hook. Update
 * passes over nested tweens, which their sequence moves, and sweeps out the finished ones last.
 * Kill, Complete and the counts search the same list, so they reach nested tweens too.
 */
#include "platform/tween/tween_runner.h"

#include <algorithm>

namespace engine {

TweenRunner::TweenRunner(Engine& engine)
    : engine_(engine), hook_(engine.AddHook(EnginePhase::Tweens, [this] { Update(); })) {}

// The hook's lambda holds this, so it must not outlive the runner.
TweenRunner::~TweenRunner() { engine_.RemoveHook(hook_); }

TweenRunner& TweenRunner::Current() { return Engine::Current().GetModule<TweenRunner>(); }

void TweenRunner::Add(std::shared_ptr<detail::TweenCore> core) { tweens_.push_back(std::move(core)); }

void TweenRunner::Update() {
  const TimeState& time = engine_.time();
  // A snapshot: completion calls may start, kill or place tweens; new ones start next frame.
  const std::vector<std::shared_ptr<detail::TweenCore>> running = tweens_;
  for (const auto& t : running) {
    if (t->done || t->nested) continue;
    const double dt = t->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    t->GoTo(t->elapsed + dt);
  }
  std::erase_if(tweens_, [](const auto& t) { return t->done; });
}

std::vector<std::shared_ptr<detail::TweenCore>> TweenRunner::Active(const Object* target) const {
  std::vector<std::shared_ptr<detail::TweenCore>> out;
  for (const auto& t : tweens_)
    if (!t->done && t->Matches(target)) out.push_back(t);
  return out;
}

int TweenRunner::Kill(const Object* target, bool complete) {
  // Active returns its own list of shared pointers, so completion calls may add tweens during the
  // loop. The result counts what was found at the start, even if one tween's call ends another.
  const auto found = Active(target);
  for (const auto& t : found) {
    if (complete) t->Complete();
    t->Stop();
  }
  return static_cast<int>(found.size());
}

int TweenRunner::Complete(const Object* target) {
  const auto found = Active(target);
  for (const auto& t : found) t->Complete();
  return static_cast<int>(found.size());
}

int TweenRunner::ActiveCount(const Object* target) const { return static_cast<int>(Active(target).size()); }

size_t TweenRunner::runningCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done; }));
}

}  // namespace engine
