#pragma once
// Animation: a simple player of whole clips, without states or transitions. Each clip has a
// state (time, speed, playing) looked up by the clip's name.
//
// Play keeps the state's time (so setting a time first starts from there) and stops the other
// clips; Stop rewinds to the start. A clip that does not loop ends by writing its last pose,
// stopping and rewinding: the object stays at the end pose. Sample writes the pose of the
// playing clips at once, without advancing. Switched on, the player plays `clip` when
// `playAutomatically`; switched off, it stops.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animated_property.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_system.h"
#include "platform/core/component.h"

namespace engine {

struct AnimationState {
  std::shared_ptr<AnimationClip> clip;
  float time = 0;  // seconds
  float speed = 1;
  bool playing = false;

  const std::string& name() const { return clip->name; }
  float length() const { return clip->length; }
  float normalizedTime() const { return clip->length > 0 ? time / clip->length : 0.0f; }
  void SetNormalizedTime(float t) { time = t * clip->length; }

 private:
  friend class Animation;
  bool includeStart = true;
  uint64_t started = 0;
};

class Animation : public Component {
 public:
  std::shared_ptr<AnimationClip> clip;  // the default clip
  std::vector<std::shared_ptr<AnimationClip>> clips;
  bool playAutomatically = true;
  AnimationUpdateMode updateMode = AnimationUpdateMode::Normal;

  // The default clip; false when there is none.
  bool Play();
  // A clip by name; false (logged) when the player has none of that name.
  bool Play(std::string_view clipName);
  void Stop();
  void Stop(std::string_view clipName);
  void Rewind();
  void Sample();
  bool isPlaying() const;
  bool IsPlaying(std::string_view clipName) const;
  // The state of a clip by name (valid until the clip lists change); nullptr if none.
  AnimationState* GetState(std::string_view clipName);

  // Plays dt seconds (the animation system calls this each frame).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The default clip first (unless it is in `clips`), then `clips`, leaving out empty entries.
  template <class Visit>
  void ForEachClip(Visit&& visit) const;
  void EnsureStates();

  std::vector<AnimationState> states_;
  std::vector<std::shared_ptr<AnimationClip>> bound_;  // the clips the states were made for
  uint64_t starts_ = 0;
  PoseWriter pose_;
};

}  // namespace engine
