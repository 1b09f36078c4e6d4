#pragma once
// The engine: object store, lifecycle, the frame loop, time, routines and scenes.
//
// One frame (Step), in order:
//   first runs (Start, also of what those first runs create); physics steps at the fixed step,
//   each preceded by FixedUpdate and followed by the FixedStep hooks (the physics module steps and
//   sends contacts there); Input hooks; Update; routines and delayed calls that are due; Tweens
//   hooks; Animation hooks (animators, particles); LateUpdate; Render hooks; end-of-frame waits;
//   destruction of what was destroyed this frame; scene loads and unloads.
//
// Exactly one engine is current at a time (the last one constructed); the static facades
// (Time, Destroy, GameObject::Create...) act on it.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace engine {

struct EngineConfig {
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
};

enum class EnginePhase { FixedStep, Input, Tweens, Animation, Render };

// A subsystem that lives as long as an engine (physics world, tween runner, ...).
class EngineModule {
 public:
  virtual ~EngineModule() = default;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // Runs one frame that took realDeltaSeconds of real time.
  void Step(double realDeltaSeconds);

  TimeState& time() { return time_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }

  using HookId = int;
  HookId AddHook(EnginePhase phase, std::function<void()> fn);
  void RemoveHook(HookId id);

  // The module of type T, created on first use with T(Engine&). Modules are destroyed after all
  // objects, in reverse order of creation.
  template <class T> T& GetModule();
  template <class T> T* FindModule() const;

  void Destroy(GameObject& go);
  void Destroy(Component& c);
  // Destroys the object and its children at once instead of at the end of the frame. Meant for
  // objects that never woke (templates, content that failed to load half way); live objects
  // should go through Destroy so that nothing is freed under a running frame.
  void DestroyImmediate(GameObject& go) { DestroyObjectNow(go); }
  // Moves the object's whole top-level hierarchy into the keep-alive scene.
  void KeepAcrossSceneLoads(GameObject& go);
  void SetApplicationPaused(bool paused);

  // While a batch is open, objects created get no lifecycle calls; when the outermost batch
  // closes, they are activated in creation order (Awake, OnEnable). Instantiate and scene loads
  // use this so that Awake sees every copied field and reference.
  class CreationBatch {
   public:
    explicit CreationBatch(Engine& engine);
    ~CreationBatch();
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

   private:
    Engine& engine_;
  };

  size_t objectCount() const { return objects_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneManager;

  enum ListKind { kUpdateList, kLateList, kFixedList, kListCount };

  GameObject* Adopt(std::unique_ptr<GameObject> go, Scene* scene);
  void RefreshActive(GameObject& root);
  void ActivateComponents(GameObject& go);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  void CompactList(int kind);
  void RunList(int kind, void (Component::*fn)());
  void RunStarts();
  void RunFixedSteps();
  void RunHooks(EnginePhase phase);
  void ProcessDestroyQueue();
  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void ForgetComponent(Component& c);
  bool IsDesiredActive(const GameObject& go) const;
  void CloseBatch();

  struct Hook {
    HookId id;
    std::function<void()> fn;
  };

  TimeState time_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> lists_[kListCount];
  int tombstones_[kListCount] = {0, 0, 0};
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> batchObjects_;
  std::vector<Hook> hooks_[5];
  HookId nextHookId_ = 1;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> modules_;
  Engine* previous_ = nullptr;
  SceneManager scenes_;  // last: its destructor runs first and still sees the engine whole
};

template <class T>
T& Engine::GetModule() {
  if (T* found = FindModule<T>()) return *found;
  auto module = std::make_unique<T>(*this);
  T* raw = module.get();
  modules_.emplace_back(std::type_index(typeid(T)), std::move(module));
  return *raw;
}

template <class T>
T* Engine::FindModule() const {
  for (const auto& [type, module] : modules_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(module.get());
  return nullptr;
}

// Destruction happens at the end of the frame; until then the object is still there.
void Destroy(GameObject* go);
void Destroy(Component* c);
template <class T>
void Destroy(const Ref<T>& r) {
  Destroy(r.Get());
}
void KeepAcrossSceneLoads(GameObject* go);

}  // namespace engine
