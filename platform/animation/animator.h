#pragma once
// Animator: plays the states of an AnimatorController on its object. Each layer is in one state
// at a time, playing that state's clip onto the object and its children (later layers write
// over earlier ones) and firing the clip's events. Triggers set by code move it along the
// controller's transitions.
//
// Switched on, it starts in each layer's default state. Switched off and on again, it starts
// over (unless `keepStateOnDisable`), its triggers cleared; a state played while it is off is the
// one it starts in (a screen closing its panel as it is hidden shows it closed when shown again). Play() and SetTrigger() take effect
// in the frame's Animation phase; the state queries reflect Play() at once.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animated_property.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/component.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;           // empty when the layer has no state
  float normalizedTime = 0;   // 1 is the end of the clip; keeps growing past it (laps, or held end)
  float length = 0;           // seconds of the clip
  bool loop = false;
  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

class Animator : public Component {
 public:
  // For Play: keep the time when already in the state, else start it from the beginning.
  static constexpr float kCurrentTime = -std::numeric_limits<float>::infinity();

  std::shared_ptr<AnimatorController> controller;
  AnimationUpdateMode updateMode = AnimationUpdateMode::Normal;
  bool keepStateOnDisable = false;
  float speed = 1;  // multiplies every state's speed

  // Enters the state at normalizedTime (0 is the start, 1 the end) on the layer, or on the first
  // layer that has the state when layer is -1. An unknown state is logged and changes nothing.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kCurrentTime);
  // Unknown trigger names are logged and ignored.
  void SetTrigger(std::string_view triggerName);
  void ResetTrigger(std::string_view triggerName);
  bool IsTriggerSet(std::string_view triggerName) const;

  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  bool IsInState(std::string_view stateName, int layer = 0) const { return GetCurrentStateInfo(layer).IsName(stateName); }
  bool HasState(int layer, std::string_view stateName) const;
  int layerCount() const { return controller ? static_cast<int>(controller->layers.size()) : 0; }

  // Plays dt seconds (the animation system calls this each frame).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerState {
    int state = -1;
    double time = 0;           // seconds played in the state
    bool includeStart = true;  // the first step fires events at the very start
    uint64_t entered = 0;      // counts entries, to notice a state change made by a handler
  };

  void EnsureRuntime();
  void Restart();
  void Enter(LayerState& layer, int state, double seconds);
  int TriggerIndex(std::string_view triggerName, bool warn) const;
  void AdvanceLayer(size_t index, float dt);
  void TryTransition(size_t index, double previousTime);
  static float Length(const AnimatorState& state);

  std::shared_ptr<AnimatorController> bound_;  // the controller the runtime state was built for
  std::vector<LayerState> layers_;
  std::vector<char> triggers_;
  bool restartOnEnable_ = false;
  uint64_t entries_ = 0;
  PoseWriter pose_;
};

}  // namespace engine
