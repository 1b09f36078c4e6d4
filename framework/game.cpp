#include "framework/game.h"

#include "framework/user.h"
#include "gameplay/level_manager.h"
#include "skins/skin_manager.h"

namespace GGame {

template <class T>
T& Game::Get(std::shared_ptr<T>& cache) {
  if (!cache) {
    Singleton<T>::Create();
    // Shared ownership: a later Create cannot leave the cached object dangling.
    cache = Singleton<T>::Shared();
  }
  return *cache;
}

::User& Game::User() { return Get(user); }
::LevelManager& Game::LevelManager() { return Get(levelManager); }
::SkinManager& Game::SkinManager() { return Get(skinManager); }

void Game::Reset() {
  user.reset();
  levelManager.reset();
  skinManager.reset();
  Singleton<::User>::Destroy();
  Singleton<::LevelManager>::Destroy();
  Singleton<::SkinManager>::Destroy();
  IsAnalysisInited = false;
  IsAdsInited = false;
}

}  // namespace GGame
