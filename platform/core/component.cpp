/*
 * Connects a component to the current Engine, which runs its enable and disable steps, routines
 * and delayed calls.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

Component::~Component() {
  // Components can be destroyed when no engine exists, hence the lookup that may return null.
  if (Engine* engine = Engine::CurrentOrNull()) engine->ForgetComponent(*this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored; before waking or on an inactive object, nothing else happens yet.
  if (!awoken_ || !owner_->activeInHierarchy()) return;
  Engine& engine = Engine::Current();
  // Checking enabledCalled_ keeps enable and disable steps paired.
  if (enabled && !enabledCalled_) engine.EnableComponent(*this);
  if (!enabled && enabledCalled_) engine.DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_->activeInHierarchy()) {
    Debug::LogWarning("routine not started: \"" + owner_->name() + "\" is inactive");
    return {};
  }
  return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (handle) Engine::Current().routines().Stop(handle.id());
}

void Component::StopAllRoutines() {
  if (!routines_.empty()) Engine::Current().routines().StopAllOf(*this);
}

InvokeHandle Component::Invoke(std::function<void()> fn, float delaySeconds) {
  Engine& engine = Engine::Current();
  // Takes an absolute due time: at time 10, a delay of 2.5 gives 12.5.
  return engine.routines().Invoke(*this, std::move(fn), engine.time().time + delaySeconds);
}

void Component::CancelInvoke(InvokeHandle handle) {
  if (handle) Engine::Current().routines().CancelInvoke(handle.id());
}

void Component::CancelInvoke() { Engine::Current().routines().CancelInvokesOf(*this); }

}  // namespace engine
