#pragma once
// The registered instance of a process-wide component, kept per engine: a static field of this
// type reads the one T that the current engine (the running game session) registered, so two
// sessions alive at once each see their own, and an ended session leaves nothing behind.
//
//   static inline engine::EngineInstance<GamePlay> Instance;   // in the class
//   Instance = this;                                           // registering, in Awake
//   if (GamePlay::Instance) GamePlay::Instance->NextLevel();   // anywhere
//
// It reads like a Ref: empty when nothing is registered or the registered object is gone.
#include <cstddef>

#include "platform/core/engine.h"

namespace engine {

template <class T>
class EngineInstance {
 public:
  T* Get() const {
    const Engine* engine = Engine::CurrentOrNull();
    const Slot* slot = engine ? engine->FindModule<Slot>() : nullptr;
    return slot ? slot->instance.Get() : nullptr;
  }
  EngineInstance& operator=(T* instance) {
    Engine::Current().GetModule<Slot>().instance = instance;
    return *this;
  }
  EngineInstance& operator=(std::nullptr_t) {
    if (Engine* engine = Engine::CurrentOrNull())
      if (Slot* slot = engine->FindModule<Slot>()) slot->instance = nullptr;
    return *this;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator Ref<T>() const { return Get(); }

  friend bool operator==(const EngineInstance& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const EngineInstance& a, const T* b) { return a.Get() == b; }

 private:
  struct Slot : EngineModule {
    explicit Slot(Engine&) {}
    Ref<T> instance;
  };
};

}  // namespace engine
