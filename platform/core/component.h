#pragma once
// Component: the unit of behaviour attached to a GameObject.
//
// Lifecycle, as the engine calls it:
//   Awake      once, when the component first exists on an object that is active in a live scene
//              (for a clone: during Instantiate, after every field of the clone is copied);
//   OnEnable   right after Awake, and whenever the component becomes active and enabled again;
//   Start      once, at the beginning of the first frame after it became active and enabled,
//              before its first Update;
//   Update / LateUpdate each frame, FixedUpdate each physics step, only while active and enabled
//              and after Start (per-frame work is opt-in: only types that override them are called);
//   OnDisable  when switched off (the component or its object);
//   OnDestroy  at the end of the frame in which Destroy was asked for (only if Awake ran).
// Timed routines started on a component end when it is destroyed or its object is switched off.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

enum CallbackBits : uint32_t {
  kCallbackUpdate = 1u << 0,
  kCallbackLateUpdate = 1u << 1,
  kCallbackFixedUpdate = 1u << 2,
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy of a live scene.
  bool isActiveAndEnabled() const { return enabledCalled_; }
  // Its first run (Start) is over.
  bool started() const { return started_; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  // Starts a timed routine owned by this component. It runs at once up to its first wait.
  // Refused (with a warning) while the component's object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Calls fn after delaySeconds of scaled time, unless cancelled or this component is destroyed.
  InvokeHandle Invoke(std::function<void()> fn, float delaySeconds);
  void CancelInvoke(InvokeHandle handle);
  void CancelInvoke();

  // Lifecycle and event callbacks; override the ones a component needs.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startPending_ = false;
  bool destroyPending_ = false;
  uint32_t callbacks_ = 0;
  int listSlot_[3] = {-1, -1, -1};  // positions in the engine's update, late and fixed lists
  std::vector<RoutineRecord*> routines_;
};

// Which per-frame callbacks T overrides; computed where the concrete type is known.
template <class T>
constexpr uint32_t CallbackMaskOf() {
  uint32_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kCallbackUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kCallbackLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kCallbackFixedUpdate;
  return mask;
}

}  // namespace engine

// Transform and GameObject complete the picture (and define the template members above).
#include "platform/core/transform.h"
