/*
 * Runs the frame loop and the lifecycle of objects and components. Adoption, SetActive and the
 * closing of a batch all end in RefreshActive, which works out what is active and makes the Awake,
 * OnEnable and OnDisable calls. An enabled component passes through startQueue_ for its first run,
 * then enters the per-frame lists that Step walks. Those lists hold raw pointers, kept in step
 * with each component's listSlot_, while the queues hold Refs so that entries whose object is gone
 * are skipped. Destroy only marks and queues; Step frees the queued objects near its end.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {
namespace {
// Head of a chain of living engines, linked through previous_.
Engine* g_current = nullptr;
}  // namespace

Engine::Engine(EngineConfig config) : scenes_(*this) {
  time_.fixedDeltaTime = config.fixedDeltaTime;
  time_.maximumDeltaTime = config.maximumDeltaTime;
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  Engine* const outer = g_current;
  g_current = this;  // what goes now still reaches its own engine's modules
  scenes_.UnloadAll();
  routines_.Clear();
  while (!modules_.empty()) modules_.pop_back();
  // Leave the chain of current engines, also when a later engine is still alive.
  if (outer == this) {
    g_current = previous_;
    return;
  }
  // With engines A, B and C built in that order, destroying B leaves C current and points C's
  // previous_ at A.
  g_current = outer;
  for (Engine* e = outer; e; e = e->previous_)
    if (e->previous_ == this) {
      e->previous_ = previous_;
      break;
    }
}

// Dereferences without a check, so an engine must be alive; code that may run without one uses
// CurrentOrNull.
Engine& Engine::Current() { return *g_current; }
Engine* Engine::CurrentOrNull() { return g_current; }

Engine::HookId Engine::AddHook(EnginePhase phase, std::function<void()> fn) {
  const HookId id = nextHookId_++;
  hooks_[static_cast<int>(phase)].push_back({id, std::move(fn)});
  return id;
}

// Only blanks the callback, so the indices of a pass in progress stay valid; RunHooks erases the
// entry after its next pass over that phase. An unknown id changes nothing.
void Engine::RemoveHook(HookId id) {
  for (auto& list : hooks_)
    for (Hook& h : list)
      if (h.id == id) h.fn = nullptr;
}

void Engine::RunHooks(EnginePhase phase) {
  auto& list = hooks_[static_cast<int>(phase)];
  // The size is read again each turn, so a hook added to this same phase during the pass still
  // runs in it.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].fn) {
      auto fn = list[i].fn;  // a hook may add or remove hooks while it runs
      fn();
    }
  std::erase_if(list, [](const Hook& h) { return !h.fn; });
}

// ---- Frame loop -------------------------------------------------------------------------------

void Engine::Step(double realDeltaSeconds) {
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
  t.unscaledTime += realDeltaSeconds;
  // The cap applies before the time scale: with a maximum of 1/3 s and a scale of 0.5, a 1 s frame
  // advances time by about 0.167 s, while unscaledTime takes the full second.
  const double scaled = std::min(realDeltaSeconds, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
  t.deltaTime = static_cast<float>(scaled);
  t.time += scaled;

  RunStarts();
  RunFixedSteps();
  RunHooks(EnginePhase::Input);
  RunList(kUpdateList, &Component::Update);
  routines_.ResumeDue(t.frameCount, t.time, t.unscaledTime);
  RunHooks(EnginePhase::Tweens);
  RunHooks(EnginePhase::Animation);
  RunList(kLateList, &Component::LateUpdate);
  RunHooks(EnginePhase::Render);
  routines_.ResumeEndOfFrame(t.frameCount);
  ProcessDestroyQueue();
  scenes_.ProcessPending(t.frameCount);
  ProcessDestroyQueue();  // what scene loads destroyed while waking up
}

void Engine::RunStarts() {
  // What a first run creates (a controller loading its level) runs first too, before this
  // frame's physics step can reach it.
  while (!startQueue_.empty()) {
    // Swapped out because a Start may enable further components, which would grow startQueue_
    // while it is being walked; the outer loop picks those up.
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue_);
    for (const Ref<Component>& ref : queue) {
      Component* c = ref.Get();
      if (!c) continue;
      c->startPending_ = false;
      // A component switched off before its turn is dropped here; with startPending_ cleared,
      // EnableComponent can queue it again later.
      if (!c->enabledCalled_ || c->started_) continue;
      // Set before the call, so switching off and on inside Start leads to AddToLists and not to a
      // second Start.
      c->started_ = true;
      c->Start();
      if (c->enabledCalled_) AddToLists(*c);
    }
  }
}

void Engine::RunFixedSteps() {
  TimeState& t = time_;
  t.fixedAccumulator += t.deltaTime;
  // A little slack so that frame times that are exact multiples of the step are not lost to rounding.
  const double step = t.fixedDeltaTime;
  // With a step of 0.02 and an empty accumulator, a 0.05 s frame runs two steps and carries 0.01
  // over. The test for a positive step prevents an endless loop.
  while (step > 0 && t.fixedAccumulator + 1e-9 >= step) {
    t.fixedAccumulator -= step;
    t.fixedTime += step;
    t.inFixedTimeStep = true;
    RunList(kFixedList, &Component::FixedUpdate);
    RunHooks(EnginePhase::FixedStep);
    t.inFixedTimeStep = false;
  }
  // The slack can let a step run slightly early and leave a tiny negative remainder.
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
}

// Walks by index because callbacks may grow the list and move its storage. A component removed
// during the pass leaves a null entry, which is skipped.
void Engine::RunList(int kind, void (Component::*fn)()) {
  std::vector<Component*>& list = lists_[kind];
  const size_t n = list.size();  // components added during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i)
    if (Component* c = list[i]) (c->*fn)();
  CompactList(kind);
}

// Bit k of callbacks_ selects list k, so CallbackBits and ListKind must keep the same order. A
// slot of 0 or more means the component is already listed, which makes repeated calls harmless.
void Engine::AddToLists(Component& c) {
  for (int k = 0; k < kListCount; ++k) {
    if (!(c.callbacks_ & (1u << k)) || c.listSlot_[k] >= 0) continue;
    c.listSlot_[k] = static_cast<int>(lists_[k].size());
    lists_[k].push_back(&c);
  }
}

// Nulls the entry instead of erasing it, so a running pass neither skips nor repeats a neighbour;
// CompactList closes the gaps later.
void Engine::RemoveFromLists(Component& c) {
  for (int k = 0; k < kListCount; ++k) {
    if (c.listSlot_[k] < 0) continue;
    lists_[k][static_cast<size_t>(c.listSlot_[k])] = nullptr;
    c.listSlot_[k] = -1;
    ++tombstones_[k];
  }
}

// Keeps the call order and rewrites the slots: [A, null, C] becomes [A, C], and C's slot goes from
// 2 to 1.
void Engine::CompactList(int kind) {
  if (tombstones_[kind] == 0) return;
  std::vector<Component*>& list = lists_[kind];
  size_t out = 0;
  for (Component* c : list) {
    if (!c) continue;
    c->listSlot_[kind] = static_cast<int>(out);
    list[out++] = c;
  }
  list.resize(out);
  tombstones_[kind] = 0;
}

// ---- Objects and lifecycle --------------------------------------------------------------------

GameObject* Engine::Adopt(std::unique_ptr<GameObject> go, Scene* scene) {
  GameObject* raw = go.get();
  // The position the object is about to take; DestroyObjectNow uses it to remove the object
  // without a search.
  raw->storeIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  raw->scene_ = scene;
  if (scene) scene->AddRoot(raw);
  if (batchDepth_ > 0) {
    raw->awaitingBatch_ = true;  // wakes up when the batch closes
    batchObjects_.emplace_back(raw);
  } else {
    RefreshActive(*raw);
  }
  return raw;
}

// Reads the parent's stored flag instead of walking up the ancestors, so a parent must be
// refreshed before its children.
bool Engine::IsDesiredActive(const GameObject& go) const {
  if (!go.activeSelf_ || go.awaitingBatch_) return false;
  if (!go.scene_ || !go.scene_->isLive()) return false;
  const Transform* parent = go.transform_->parent();
  return parent ? parent->gameObject().activeInHierarchy_ : true;
}

// Settles the flags of the whole subtree, parents first, before any callback runs, so callbacks
// see a consistent hierarchy. Objects switched off are handled before those switched on.
void Engine::RefreshActive(GameObject& root) {
  std::vector<GameObject*> turnedOff, turnedOn;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    const bool desired = IsDesiredActive(*go);
    if (desired != go->activeInHierarchy_) {
      go->activeInHierarchy_ = desired;
      (desired ? turnedOn : turnedOff).push_back(go);
    }
    for (int i = go->transform_->childCount() - 1; i >= 0; --i) stack.push_back(&go->transform_->GetChild(i)->gameObject());
  }
  for (GameObject* go : turnedOff) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (c.enabledCalled_) DisableComponent(c);
      // Also reached for disabled components, since their routines end with the object's activity
      // too.
      c.StopAllRoutines();
    }
  }
  std::vector<Ref<GameObject>> on(turnedOn.begin(), turnedOn.end());
  for (const Ref<GameObject>& r : on)
    if (GameObject* go = r.Get()) ActivateComponents(*go);
}

void Engine::ActivateComponents(GameObject& go) {
  // Index loop: an Awake may add components to its own object.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    // An earlier callback may have switched the object off; the remaining components then wait for
    // the next activation.
    if (!go.activeInHierarchy_) return;
    Component& c = *go.components_[i];
    if (c.destroyPending_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    // A disabled component still gets Awake but no OnEnable. The state is checked again because
    // Awake may have changed it.
    if (c.enabled_ && !c.enabledCalled_ && go.activeInHierarchy_ && !c.destroyPending_) EnableComponent(c);
  }
}

void Engine::EnableComponent(Component& c) {
  c.enabledCalled_ = true;
  c.OnEnable();
  if (!c.enabledCalled_) return;  // switched off again inside OnEnable
  if (!c.started_) {
    // Switching off and on before the first Start must not queue the component twice.
    if (!c.startPending_) {
      c.startPending_ = true;
      startQueue_.emplace_back(&c);
    }
  } else {
    AddToLists(c);
  }
}

// The flag and lists are cleared before OnDisable, so the component already reads as inactive
// there. A pending start entry stays queued, and RunStarts discards it if the component is still
// off.
void Engine::DisableComponent(Component& c) {
  c.enabledCalled_ = false;
  RemoveFromLists(c);
  c.OnDisable();
}

Engine::CreationBatch::CreationBatch(Engine& engine) : engine_(engine) { ++engine_.batchDepth_; }

Engine::CreationBatch::~CreationBatch() {
  if (--engine_.batchDepth_ == 0) engine_.CloseBatch();
}

// Clears every waiting flag before waking anything, so a parent's refresh can activate its
// children from the same batch along with it.
void Engine::CloseBatch() {
  std::vector<Ref<GameObject>> objects;
  objects.swap(batchObjects_);
  for (const Ref<GameObject>& r : objects)
    if (GameObject* go = r.Get()) go->awaitingBatch_ = false;
  for (const Ref<GameObject>& r : objects)
    if (GameObject* go = r.Get()) RefreshActive(*go);
}

void Engine::KeepAcrossSceneLoads(GameObject& go) {
  Transform& root = go.transform().root();
  GameObject& top = root.gameObject();
  Scene& keep = scenes_.KeepAliveScene();
  if (top.scene_ == &keep || !top.scene_ || !top.scene_->isLive()) return;
  top.scene_->RemoveRoot(&top);
  keep.AddRoot(&top);
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = &keep;
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  }
}

void Engine::SetApplicationPaused(bool paused) {
  // Collected first because a handler may create or destroy objects and so change objects_ during
  // the walk.
  std::vector<Ref<Component>> targets;
  for (const auto& go : objects_)
    if (go->activeInHierarchy_)
      for (const auto& c : go->components_)
        if (c->enabledCalled_) targets.emplace_back(c.get());
  for (const Ref<Component>& r : targets)
    if (Component* c = r.Get()) c->OnApplicationPause(paused);
}

// ---- Destruction ------------------------------------------------------------------------------

void Engine::Destroy(GameObject& go) {
  // Descendants are marked as well but only the top object is queued, so a later Destroy on a
  // child stops here and the child goes with its parent.
  if (go.destroyPending_) return;
  std::vector<Transform*> stack{&go.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().destroyPending_ = true;
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  }
  destroyQueue_.emplace_back(&go);
}

void Engine::Destroy(Component& c) {
  // The object keeps a raw transform_ pointer and uses it unchecked, so its transform must live as
  // long as it does.
  if (&c == &c.gameObject().transform()) {
    Debug::LogError("a Transform cannot be destroyed on its own; destroy \"" + c.gameObject().name() + "\" instead");
    return;
  }
  if (c.destroyPending_) return;
  c.destroyPending_ = true;
  componentDestroyQueue_.emplace_back(&c);
}

// The limit of 64 rounds stops callbacks that keep destroying new objects from holding up the
// frame forever; what is left stays queued for the next call.
void Engine::ProcessDestroyQueue() {
  // OnDestroy may destroy more; repeat until nothing is left.
  for (int round = 0; round < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (const Ref<Component>& r : comps)
      if (Component* c = r.Get()) DestroyComponentNow(*c);
    std::vector<Ref<GameObject>> objs;
    objs.swap(destroyQueue_);
    for (const Ref<GameObject>& r : objs)
      if (GameObject* go = r.Get()) DestroyObjectNow(*go);
  }
}

// Works in three passes over the subtree: switch everything off, call OnDestroy, then free. During
// OnDestroy the other objects of the subtree therefore still exist.
void Engine::DestroyObjectNow(GameObject& root) {
  std::vector<Ref<GameObject>> subtree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    go->destroyPending_ = true;
    subtree.emplace_back(go);
    for (int i = go->transform_->childCount() - 1; i >= 0; --i) stack.push_back(&go->transform_->GetChild(i)->gameObject());
  }
  for (const Ref<GameObject>& r : subtree) {
    GameObject* go = r.Get();
    if (!go) continue;
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (c.enabledCalled_) DisableComponent(c);
      c.StopAllRoutines();
      c.CancelInvoke();
    }
  }
  for (const Ref<GameObject>& r : subtree) {
    GameObject* go = r.Get();
    if (!go) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (c.awoken_) {
        // Cleared first so that OnDestroy cannot run a second time for this component.
        c.awoken_ = false;
        c.OnDestroy();
      }
    }
  }
  if (!Object::IsLive(root.Id())) return;
  root.transform_->DetachFromParent();
  // Free leaves first so no object outlives its parent's bookkeeping.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = it->Get();
    if (!go) continue;
    const size_t index = go->storeIndex_;
    // Taken out of the store before it is destroyed. The last object fills the gap: with five
    // objects, removing index 1 moves the one at 4 to 1 and updates its storeIndex_.
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->storeIndex_ = index;
    }
    objects_.pop_back();
    // The children were freed in earlier turns of this loop, so these pointers no longer lead
    // anywhere.
    owned->transform_->children_.clear();
    owned.reset();
  }
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.enabledCalled_) DisableComponent(c);
  c.StopAllRoutines();
  c.CancelInvoke();
  if (c.awoken_) {
    c.awoken_ = false;
    c.OnDestroy();
  }
  auto& list = c.gameObject().components_;
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  // Erasing frees the component, so c must not be used after this.
  if (it != list.end()) list.erase(it);
}

// Drops the engine's raw pointers to the component without making any lifecycle call.
void Engine::ForgetComponent(Component& c) {
  RemoveFromLists(c);
  if (!c.routines_.empty()) routines_.StopAllOf(c);
}

// ---- Facades ----------------------------------------------------------------------------------

void Destroy(GameObject* go) {
  if (go) Engine::Current().Destroy(*go);
}

void Destroy(Component* c) {
  if (c) Engine::Current().Destroy(*c);
}

void KeepAcrossSceneLoads(GameObject* go) {
  if (go) Engine::Current().KeepAcrossSceneLoads(*go);
}

}  // namespace engine
