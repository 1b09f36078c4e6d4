#pragma once
// The base of every screen, and of the pop-up screens that exist at most once at a time: each
// pop-up type keeps its live clone in Instance (per game session), which reads empty once that
// clone is destroyed.
#include "platform/core/component.h"
#include "platform/core/engine_instance.h"

class UIScreen : public engine::Component {};

template <class T>
class UISingletonScreen : public UIScreen {
 public:
  static inline engine::EngineInstance<T> Instance;

  void Awake() override { Instance = static_cast<T*>(this); }
  void OnDestroy() override {
    if (Instance.Get() == this) Instance = nullptr;
  }
};
