#pragma once
// Components that content authors put on effects and widgets so that they remove themselves.
#include "framework/change_event.h"
#include "platform/core/component.h"

// Destroys its object some time after Init (an effect spawned by the game), when an animation
// event says the effect is over, or when its object is switched off.
class AutoDesactive : public engine::Component {
 public:
  // Waits Delay seconds (real time when IgnoreTimeScale), then destroys the object.
  void Init();
  // Targets for animation-clip events; the argument of the event is not used.
  void OnAnimationPlayFinished(int animId);
  void OnAnimationPlayFinished2(const std::string& animId);
  void OnDisable() override;

  float Delay = 1;
  bool IgnoreTimeScale = false;
  bool DismissByAnimEvent = false;
  bool DismissWhenInvisible = false;

 private:
  engine::Routine DestroyLater();
};

// Destroys its object `delay` seconds of game time after it first runs.
class AutoDestroy : public engine::Component {
 public:
  void Start() override;

  float delay = 0.3f;

 private:
  engine::Routine DestroyLater();
};

// Relays an animation-clip event at the end of a clip to whoever listens.
class AnimationEvent : public engine::Component {
 public:
  void OnAnimFinished() { onAnimFinished.Raise(); }

  ChangeEvent<> onAnimFinished;
};
