/*
 * Carries one object over from the launch scene to the main scene. Awake registers it and keeps it
 * through scene loads, then Start runs the sequence that waits, loads the scene and closes the
 * object.
 */
#include "screens/launch.h"

#include "framework/content_paths.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

using namespace engine;

ENGINE_COMPONENT(Launch, "Launch") { t.Field("waitSeconds", &Launch::waitSeconds); }

void Launch::Awake() {
  // A second copy destroys itself and leaves the first registered; OnDestroy compares for the same
  // reason, so the copy's end does not clear Instance.
  if (Instance && Instance.Get() != this) {
    Destroy(&gameObject());
    return;
  }
  KeepAcrossSceneLoads(&gameObject());
  Instance = this;
}

void Launch::Start() { StartRoutine(LaunchSequence()); }

void Launch::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

Routine Launch::LaunchSequence() {
  co_await Wait::Seconds(waitSeconds);
  co_await Wait::NextFrame();
  co_await Wait::NextFrame();
  Engine::Current().scenes().LoadScene(ContentPaths::MainScene);  // this object survives it
  // Two frames pass after the load request before the game is reported as loaded.
  co_await Wait::NextFrame();
  co_await Wait::NextFrame();
  OnGameLoaded();
  Close();
}

void Launch::OnGameLoaded() {}

void Launch::OnOpenAdsShow(const std::string& /*eventStatus*/) { Debug::Log("Launch: OnOpenAdsShow"); }

void Launch::OnOpenAdsClosed(const std::string& /*eventStatus*/) {
  Debug::Log("Launch: OnOpenAdsClosed");
  m_showOpenAdsFinished = true;
}

void Launch::Close() {
  Instance = nullptr;
  Destroy(&gameObject());
}
