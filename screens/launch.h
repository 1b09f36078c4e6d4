#pragma once
// The launch scene's component: it shows the splash for a moment, opens the main scene and then
// removes itself. It waits for no service; they start on their own in the main scene.
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_instance.h"

class Launch : public engine::Component {
 public:
  static inline engine::EngineInstance<Launch> Instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Tells the phone's app-open-ad manager that the game has loaded. That manager lives on the
  // Android side of the app only, so on the desktop and headless there is no one to tell.
  void OnGameLoaded();
  // The app-open-ad manager's reports, by name through the platform's message bridge.
  void OnOpenAdsShow(const std::string& eventStatus);
  void OnOpenAdsClosed(const std::string& eventStatus);
  // Unregisters and destroys the launch object.
  void Close();

  bool m_showOpenAdsFinished = false;
  // Seconds of game time the splash shows before the main scene is asked for.
  float waitSeconds = 0.5f;

 private:
  engine::Routine LaunchSequence();
};
