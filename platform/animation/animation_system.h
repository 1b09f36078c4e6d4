#pragma once
// AnimationSystem: advances every animator and animation player that is switched on, once per
// frame in the Animation phase, with scaled time (or real time for those set to UnscaledTime).
// Nothing here waits for drawing: headless runs animate, fire events and move properties too.
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/type_registry.h"

namespace engine {

class Animator;
class Animation;

enum class AnimationUpdateMode { Normal, UnscaledTime };

class AnimationSystem : public EngineModule {
 public:
  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem() override;

  static AnimationSystem& Current();

 private:
  friend class Animator;
  friend class Animation;
  void Step();

  Engine& engine_;
  Engine::HookId hook_ = 0;
  std::vector<Animator*> animators_;
  std::vector<Animation*> players_;
  std::vector<Ref<Animator>> steppingAnimators_;  // reused each frame
  std::vector<Ref<Animation>> steppingPlayers_;
};

// Calls the event's handler on every component of `go` that has one (ComponentRegistry::Call);
// a warning names the clip, object and handler when none has.
void SendClipEvent(GameObject& go, const AnimationClip& clip, const ClipEvent& event);

}  // namespace engine

ENGINE_DECLARE_ENUM(engine::AnimationUpdateMode);
