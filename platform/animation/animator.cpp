/*
 * Runs an animator controller on an object: keeps one state and play time per layer, fires clip
 * events, takes transitions and writes poses. Public calls go through EnsureRuntime first when
 * they change the runtime state, which rebuilds it once `controller` differs from `bound_`.
 * Advance then steps the layers in order. Event handlers run in the middle of a step and may call
 * back into the animator, so each one is followed by checks for a switch-off, a new controller or
 * a new state.
 */
#include "platform/animation/animator.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

// In double, so that an exit time at the end of a clip is met in the same frame as an event there.
double Normalized(double seconds, float length) {
  // A state without a clip (or of zero length) has nothing to play: it is at its end at once.
  return length > 0 ? seconds / length : 1.0;
}

// Times are in clip lengths. For a looping clip and exit time 0.5, going from 1.4 to 1.6 raises
// the floor from 0 to 1 and passes, while 0.6 to 0.9 stays at 0 and does not. Without looping, or
// from 1 upwards, it is a plain threshold that stays met once passed.
bool ExitTimeReached(double before, double now, double exitTime, bool loop) {
  if (!loop || exitTime >= 1) return now >= exitTime;
  return std::floor(now - exitTime) > std::floor(before - exitTime);  // once per lap
}

}  // namespace

float Animator::Length(const AnimatorState& state) { return state.clip ? state.clip->length : 0.0f; }

void Animator::EnsureRuntime() {
  if (bound_ == controller) return;
  bound_ = controller;
  Restart();
}

// Puts each layer in its default state and clears the triggers. `entries_` is not reset, so a
// handler that causes a restart is still noticed by its changed entry number.
void Animator::Restart() {
  layers_.assign(bound_ ? bound_->layers.size() : 0, LayerState{});
  for (size_t i = 0; i < layers_.size(); ++i) Enter(layers_[i], bound_->layers[i].defaultState, 0);
  triggers_.assign(bound_ ? bound_->triggers.size() : 0, 0);
  pose_.Forget();
}

void Animator::Enter(LayerState& layer, int state, double seconds) {
  layer.state = state;
  layer.time = seconds;
  // Entering part way through does not fire an event lying exactly at the entry point; only an
  // entry at 0 counts its starting instant.
  layer.includeStart = seconds == 0;
  layer.entered = ++entries_;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  EnsureRuntime();
  // Switched off, it would start over when switched on: it does so now, and keeps this state.
  if (restartOnEnable_) {
    Restart();
    restartOnEnable_ = false;
  }
  const auto fail = [&](const std::string& problem) {
    Debug::LogWarning(Concat("animator on \"", gameObject().name(), "\": cannot play \"", stateName, "\": ", problem));
  };
  if (!bound_) return fail("it has no controller");
  if (layer >= static_cast<int>(layers_.size())) return fail(Concat("it has no layer ", layer));
  // With no layer given, takes the first that has the state. If none has it, `layer` stays
  // negative and the lookup below reports no such state.
  if (layer < 0)
    for (size_t i = 0; i < layers_.size() && layer < 0; ++i)
      if (bound_->layers[i].FindState(stateName) >= 0) layer = static_cast<int>(i);
  const int state = layer < 0 ? -1 : bound_->layers[static_cast<size_t>(layer)].FindState(stateName);
  if (state < 0) return fail("no such state");
  LayerState& runtime = layers_[static_cast<size_t>(layer)];
  // Being in the state already leaves its time alone, so repeating the call each frame does not
  // restart it. An explicit time re-enters the state even then.
  if (normalizedTime == kCurrentTime) {
    if (runtime.state == state) return;
    normalizedTime = 0;
  }
  // Turns the fraction into seconds: 0.25 of a 2 s clip is 0.5 s. A state without a clip has
  // length 0 and starts at 0.
  const float length = Length(bound_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)]);
  Enter(runtime, state, static_cast<double>(normalizedTime) * length);
}

// Looks the name up in `controller`, not `bound_`. Callers must make sure the two are the same
// before using the index on `triggers_`.
int Animator::TriggerIndex(std::string_view triggerName, bool warn) const {
  const int index = controller ? controller->FindTrigger(triggerName) : -1;
  if (index < 0 && warn)
    Debug::LogWarning(Concat("animator on \"", gameObject().name(), "\": no trigger \"", triggerName, "\""));
  return index;
}

void Animator::SetTrigger(std::string_view triggerName) {
  EnsureRuntime();
  // The trigger stays set until a transition uses it, it is reset, or the runtime restarts. One
  // set while the animator is off is therefore lost if switching on starts it over.
  if (const int i = TriggerIndex(triggerName, true); i >= 0) triggers_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view triggerName) {
  EnsureRuntime();
  if (const int i = TriggerIndex(triggerName, true); i >= 0) triggers_[static_cast<size_t>(i)] = 0;
}

bool Animator::IsTriggerSet(std::string_view triggerName) const {
  const int i = TriggerIndex(triggerName, false);
  // Being const, this cannot rebuild the runtime, so a controller not yet bound counts as having
  // no triggers set. That test comes before the index is used.
  return bound_ == controller && i >= 0 && triggers_[static_cast<size_t>(i)];
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (!controller || layer < 0 || layer >= layerCount()) return {};
  const AnimatorLayer& l = controller->layers[static_cast<size_t>(layer)];
  // Before the first Play or frame with this controller: the default state at its start.
  const bool running = bound_ == controller;
  const LayerState* runtime = running ? &layers_[static_cast<size_t>(layer)] : nullptr;
  const AnimatorState& s = l.states[static_cast<size_t>(runtime ? runtime->state : l.defaultState)];
  AnimatorStateInfo info;
  info.name = s.name;
  info.length = Length(s);
  info.loop = s.clip && s.clip->loop;
  info.normalizedTime = static_cast<float>(Normalized(runtime ? runtime->time : 0, info.length));
  return info;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
  return controller && layer >= 0 && layer < layerCount() &&
         controller->layers[static_cast<size_t>(layer)].FindState(stateName) >= 0;
}

void Animator::Advance(float dt) {
  EnsureRuntime();
  // Held for the whole step: a handler may swap the controller.
  const std::shared_ptr<AnimatorController> playing = bound_;
  if (!playing) return;
  for (size_t i = 0; i < layers_.size(); ++i) {
    AdvanceLayer(i, dt);
    if (!isActiveAndEnabled() || bound_ != playing) return;
  }
}

// The order matters: time moves on, the old state's events up to the new time fire, then a
// transition may be taken, and the pose comes from whichever state the layer is in at the end. A
// transition thus shows the new state's start in the same frame.
void Animator::AdvanceLayer(size_t index, float dt) {
  const std::shared_ptr<AnimatorController> playing = bound_;
  const AnimatorLayer& layer = playing->layers[index];
  const AnimatorState& state = layer.states[static_cast<size_t>(layers_[index].state)];
  const std::shared_ptr<AnimationClip> clip = state.clip;
  const double before = layers_[index].time;
  layers_[index].time += static_cast<double>(dt) * state.speed * speed;
  double since = before;
  if (clip) {
    // These point into the clip's own event list, which the local `clip` keeps alive while
    // handlers run.
    std::vector<const ClipEvent*> due;
    clip->EventsBetween(before, layers_[index].time, layers_[index].includeStart, due);
    layers_[index].includeStart = false;
    // The entry number, unlike the state index, also changes when a handler plays the same state
    // again.
    const uint64_t entered = layers_[index].entered;
    for (const ClipEvent* e : due) {
      SendClipEvent(gameObject(), *clip, *e);
      if (!isActiveAndEnabled() || bound_ != playing) return;
      if (layers_[index].entered != entered) {  // a handler played another state
        // The new state has not advanced in this step, so its exit times must not be measured from
        // the old state's time. The old clip's remaining events are dropped.
        since = layers_[index].time;
        break;
      }
    }
  }
  TryTransition(index, since);
  const LayerState& now = layers_[index];
  const std::shared_ptr<AnimationClip>& pose = layer.states[static_cast<size_t>(now.state)].clip;
  if (pose) pose_.Apply(pose, pose->ClipTime(now.time), gameObject());
}

// Takes at most one transition per step: those from any state come first, then those from the
// current state, each in the controller's order. The new state starts at 0, without the time by
// which the exit was overshot.
void Animator::TryTransition(size_t index, double previousTime) {
  const AnimatorLayer& layer = bound_->layers[index];
  LayerState& runtime = layers_[index];
  const AnimatorState& state = layer.states[static_cast<size_t>(runtime.state)];
  const float length = Length(state);
  const double before = Normalized(previousTime, length), now = Normalized(runtime.time, length);
  const bool loop = state.clip && state.clip->loop;
  for (const bool fromAny : {true, false})
    for (const AnimatorTransition& t : layer.transitions) {
      if (fromAny ? t.from != -1 : t.from != runtime.state) continue;
      if (fromAny && t.to == runtime.state && !t.toSelf) continue;
      bool ready = true;
      // All listed triggers must be set. They are cleared only when the transition is taken, so a
      // trigger set early waits for the exit time.
      for (int trigger : t.triggers) ready = ready && triggers_[static_cast<size_t>(trigger)];
      if (!ready || (t.exitTime && !ExitTimeReached(before, now, *t.exitTime, loop))) continue;
      for (int trigger : t.triggers) triggers_[static_cast<size_t>(trigger)] = 0;
      Enter(runtime, t.to, 0);
      return;
    }
}

void Animator::OnEnable() {
  AnimationSystem::Current().animators_.push_back(this);
  EnsureRuntime();
  if (restartOnEnable_) Restart();
  restartOnEnable_ = false;
  pose_.Forget();  // the hierarchy may have changed while it was off
}

void Animator::OnDisable() {
  // The list holds raw pointers, so the animator must leave it here. The system may already be
  // gone, in which case there is nothing to leave.
  if (auto* system = Engine::Current().FindModule<AnimationSystem>()) std::erase(system->animators_, this);
  restartOnEnable_ = !keepStateOnDisable;
}

ENGINE_COMPONENT(Animator, "Animator") {
  t.Field("controller", &Animator::controller);
  t.Field("updateMode", &Animator::updateMode);
  t.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
  t.Field("speed", &Animator::speed);
}

}  // namespace engine
