/*
 * Plays an object's animation clips: keeps one state per listed clip, advances the playing ones,
 * sends their events and applies their poses through pose_. The clip fields can be changed from
 * outside at any moment, so the methods that act on states call EnsureStates first to bring the
 * states into line. Advance does the frame's work for a component that OnEnable has entered in the
 * AnimationSystem's player list. Event handlers may change anything, so Advance checks its state
 * again after sending events.
 */
#include "platform/animation/animation.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/core/type_registry.h"

namespace engine {

template <class Visit>
void Animation::ForEachClip(Visit&& visit) const {
  // The default clip comes first, unless the list already holds it; then it keeps its place there
  // and is not visited twice.
  if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) visit(clip);
  for (const auto& c : clips)
    if (c) visit(c);
}

void Animation::EnsureStates() {
  // Compared in place: this runs every frame and should not allocate.
  size_t matched = 0;
  bool same = true;
  ForEachClip([&](const std::shared_ptr<AnimationClip>& c) {
    same = same && matched < bound_.size() && bound_[matched] == c;
    ++matched;
  });
  // The count is compared too: if the last of three clips was removed, the two left all match, but
  // 2 is not 3.
  if (same && matched == bound_.size()) return;
  std::vector<std::shared_ptr<AnimationClip>> wanted;
  ForEachClip([&](const std::shared_ptr<AnimationClip>& c) { wanted.push_back(c); });
  std::vector<AnimationState> states;
  for (const auto& c : wanted) {
    // States of clips that remain are carried over with their time and playing flag, so editing
    // the list does not interrupt them.
    const auto old = std::find_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.clip == c; });
    AnimationState state = old != states_.end() ? *old : AnimationState{};
    state.clip = c;
    states.push_back(std::move(state));
  }
  // Replacing the vector invalidates pointers that GetState returned earlier.
  states_ = std::move(states);
  bound_ = std::move(wanted);
}

AnimationState* Animation::GetState(std::string_view clipName) {
  EnsureStates();
  for (AnimationState& s : states_)
    if (s.name() == clipName) return &s;
  return nullptr;
}

bool Animation::Play() { return clip && Play(clip->name); }

bool Animation::Play(std::string_view clipName) {
  AnimationState* state = GetState(clipName);
  if (!state) {
    Debug::LogWarning(Concat("animation on \"", gameObject().name(), "\": no clip \"", clipName, "\""));
    return false;
  }
  for (AnimationState& other : states_)
    if (&other != state && other.playing) {
      other.playing = false;
      other.time = 0;
    }
  // Playing a clip that already runs changes nothing about it, neither its time nor its start
  // number.
  if (!state->playing) {
    state->playing = true;
    // From time 0, an event placed exactly at the start must still be sent; a state that begins
    // later in the clip has passed it.
    state->includeStart = state->time == 0;
    // A fresh number for each start lets Advance tell a restarted clip from the run it was
    // advancing.
    state->started = ++starts_;
  }
  return true;
}

void Animation::Stop() {
  EnsureStates();
  for (AnimationState& s : states_) {
    s.playing = false;
    s.time = 0;
  }
}

void Animation::Stop(std::string_view clipName) {
  if (AnimationState* s = GetState(clipName)) {
    s->playing = false;
    s->time = 0;
  }
}

void Animation::Rewind() {
  EnsureStates();
  for (AnimationState& s : states_) s.time = 0;
}

void Animation::Sample() {
  EnsureStates();
  // Poses at the current times without moving them and without sending events.
  for (const AnimationState& s : states_)
    if (s.playing) pose_.Apply(s.clip, s.clip->ClipTime(s.time), gameObject());
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.playing; });
}

bool Animation::IsPlaying(std::string_view clipName) const {
  return std::any_of(states_.begin(), states_.end(),
                     [&](const AnimationState& s) { return s.playing && s.name() == clipName; });
}

void Animation::Advance(float dt) {
  EnsureStates();
  // Goes by index, because a handler can cause states_ to be rebuilt, which would break iterators
  // and references.
  for (size_t i = 0; i < states_.size(); ++i) {
    if (!states_[i].playing) continue;
    const std::shared_ptr<AnimationClip> played = states_[i].clip;  // held: a handler may change the lists
    const uint64_t started = states_[i].started;
    const float before = states_[i].time;
    states_[i].time += dt * states_[i].speed;
    std::vector<const ClipEvent*> due;
    played->EventsBetween(before, states_[i].time, states_[i].includeStart, due);
    states_[i].includeStart = false;
    for (const ClipEvent* e : due) {
      SendClipEvent(gameObject(), *played, *e);
      // A handler has switched this component off, so nothing more is sent or posed.
      if (!isActiveAndEnabled()) return;
    }
    // A handler may have stopped, restarted or removed this clip.
    EnsureStates();
    // If a handler stops the clip and plays it again, clip and flag look the same but the start
    // number differs; the new run is then left for the next Advance.
    if (i >= states_.size() || states_[i].clip != played || states_[i].started != started || !states_[i].playing)
      continue;
    AnimationState& s = states_[i];
    pose_.Apply(played, played->ClipTime(s.time), gameObject());
    // The end is checked after posing, so a clip that does not loop still gets the pose for its
    // final time before it is reset.
    if (!played->loop && s.time >= played->length) {
      s.playing = false;
      s.time = 0;
    }
  }
}

void Animation::OnEnable() {
  AnimationSystem::Current().players_.push_back(this);
  // The hierarchy may have changed while the component was disabled.
  pose_.Forget();
  if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
  // Looks for an existing system and accepts that there may be none.
  if (auto* system = Engine::Current().FindModule<AnimationSystem>()) std::erase(system->players_, this);
  Stop();
}

ENGINE_COMPONENT(Animation, "Animation") {
  t.Field("clip", &Animation::clip);
  t.Field("clips", &Animation::clips);
  t.Field("playAutomatically", &Animation::playAutomatically);
  t.Field("updateMode", &Animation::updateMode);
}

}  // namespace engine
