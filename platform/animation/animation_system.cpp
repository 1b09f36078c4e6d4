/*
 * Drives animators and animation players from the engine's Animation phase, and delivers clip
 * events to the components of an object. The components put themselves in the system's lists, and
 * Step advances them with the delta their update mode asks for. Events raised during those
 * advances come back through SendClipEvent, whose handlers can change both the lists and the
 * components being walked.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"

ENGINE_DEFINE_ENUM(engine::AnimationUpdateMode, "AnimationUpdateMode",
                   {{"Normal", engine::AnimationUpdateMode::Normal},
                    {"UnscaledTime", engine::AnimationUpdateMode::UnscaledTime}});

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(EnginePhase::Animation, [this] { Step(); });
}

// The hook's callback captures `this`, so it must not outlive the system.
AnimationSystem::~AnimationSystem() { engine_.RemoveHook(hook_); }

AnimationSystem& AnimationSystem::Current() { return Engine::Current().GetModule<AnimationSystem>(); }

void AnimationSystem::Step() {
  const TimeState& time = engine_.time();
  const auto delta = [&](AnimationUpdateMode mode) {
    return mode == AnimationUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
  };
  // Event handlers may switch animators on or off, or destroy them: step a copy of the lists
  // through handles, and skip what is no longer on.
  steppingAnimators_.assign(animators_.begin(), animators_.end());
  for (const Ref<Animator>& ref : steppingAnimators_)
    if (Animator* a = ref.Get(); a && a->isActiveAndEnabled()) a->Advance(delta(a->updateMode));
  // Copied only after the animators have stepped, so a player that joined the list during their
  // events is advanced this same frame. An animator that joins then waits for the next one.
  steppingPlayers_.assign(players_.begin(), players_.end());
  for (const Ref<Animation>& ref : steppingPlayers_)
    if (Animation* p = ref.Get(); p && p->isActiveAndEnabled()) p->Advance(delta(p->updateMode));
}

void SendClipEvent(GameObject& go, const AnimationClip& clip, const ClipEvent& event) {
  const ComponentRegistry& registry = ComponentRegistry::Get();
  // A handler may add or remove components: call through handles taken beforehand.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : go.components()) receivers.emplace_back(c.get());
  bool handled = false;
  // The call stands left of the `||` so that it is made even after an earlier component has
  // handled the event.
  for (const Ref<Component>& ref : receivers)
    if (Component* c = ref.Get()) handled = registry.Call(*c, event.handler) || handled;
  if (!handled)
    Debug::LogWarning(Concat("animation \"", clip.name, "\" on \"", go.name(), "\": no component handles the event \"",
                             event.handler, "\""));
}

}  // namespace engine
