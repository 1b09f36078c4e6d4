#pragma once
// The engine module that owns the running tweens and advances them in the Tweens phase.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/tween/tween.h"

namespace engine {

class TweenRunner : public EngineModule {
 public:
  explicit TweenRunner(Engine& engine);
  ~TweenRunner() override;

  // The runner of the current engine (created on first use).
  static TweenRunner& Current();

  void Add(std::shared_ptr<detail::TweenCore> core);
  // Advances every tween that runs by itself by this frame's time.
  void Update();

  int Kill(const Object* target, bool complete);
  int Complete(const Object* target);
  int ActiveCount(const Object* target) const;
  // The running tweens whose target is `target` (or, for an object, any of its components).
  std::vector<std::shared_ptr<detail::TweenCore>> Active(const Object* target) const;
  size_t runningCount() const;

  // Shakes draw from their own generator so that they do not disturb the game's random sequence.
  RandomGenerator& random() { return random_; }

 private:
  Engine& engine_;
  Engine::HookId hook_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;  // nested ones too, for Kill by target
  RandomGenerator random_;
};

}  // namespace engine
