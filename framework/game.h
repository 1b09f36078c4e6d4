#pragma once
// The static locator of the game's managers. Each manager is made on first use and belongs to the
// running game session (its engine): when the session ends, its managers go with it, so the next
// session starts from its own profile and tables.
//
// The accessor of a manager that lives in a higher folder is defined beside that manager
// (LevelManager in gameplay/, SkinManager in skins/), so this layer never includes them.
#include <memory>

#include "platform/core/engine.h"

class User;
class EventManager;
class LevelManager;
class SkinManager;

namespace GGame {

// One instance of T per game session; Create replaces any earlier one.
template <class T>
class Singleton {
 public:
  static void Create() { Slot().instance.reset(new T()); }
  static T* Instance() { return Slot().instance.get(); }
  static void Destroy() { Slot().instance.reset(); }

 private:
  struct Holder : engine::EngineModule {
    explicit Holder(engine::Engine&) {}
    std::unique_ptr<T> instance;
  };
  static Holder& Slot() { return engine::Engine::Current().GetModule<Holder>(); }
};

class Game {
 public:
  static ::User& User();
  static ::EventManager& EventManager();
  static ::LevelManager& LevelManager();
  static ::SkinManager& SkinManager();

  static bool IsAnalysisInited() { return Flags().analysisInited; }
  static void SetAnalysisInited(bool value) { Flags().analysisInited = value; }
  static bool IsAdsInited() { return Flags().adsInited; }
  static void SetAdsInited(bool value) { Flags().adsInited = value; }
  static bool IsAllModuleInited() { return IsAnalysisInited() && IsAdsInited(); }

  // The session's T, made with its parameterless constructor on first use.
  template <class T>
  static T& Get() {
    if (!Singleton<T>::Instance()) Singleton<T>::Create();
    return *Singleton<T>::Instance();
  }

 private:
  struct ModuleFlags {
    bool analysisInited = false;
    bool adsInited = false;
  };
  static ModuleFlags& Flags() { return Get<ModuleFlags>(); }
};

}  // namespace GGame
