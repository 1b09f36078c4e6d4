#pragma once
// The static locator of the process-wide managers, each made on first use.
#include <memory>

class User;
class LevelManager;
class SkinManager;

namespace GGame {

// Holds one instance of T; Create replaces any earlier one.
template <class T>
class Singleton {
 public:
  static void Create() { _instance = std::shared_ptr<T>(new T()); }
  static T* Instance() { return _instance.get(); }
  static std::shared_ptr<T> Shared() { return _instance; }
  static void Destroy() { _instance.reset(); }

 private:
  static inline std::shared_ptr<T> _instance;
};

class Game {
 public:
  static ::User& User();
  static ::LevelManager& LevelManager();
  static ::SkinManager& SkinManager();

  static inline bool IsAnalysisInited = false;
  static inline bool IsAdsInited = false;
  static bool IsAllModuleInited() { return IsAnalysisInited && IsAdsInited; }

  // Forgets every manager and flag, as a new process would start; for tests and tools that run
  // several games in one process.
  static void Reset();

 private:
  template <class T>
  static T& Get(std::shared_ptr<T>& cache);

  static inline std::shared_ptr<::User> user;
  static inline std::shared_ptr<::LevelManager> levelManager;
  static inline std::shared_ptr<::SkinManager> skinManager;
};

}  // namespace GGame
