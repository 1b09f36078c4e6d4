#pragma once
// The social SDK as the game uses it: whether it is initialised, initialisation with an
// init-complete handler and a hide-game handler, app activations and the advertiser-tracking
// flag. Handlers run on the main thread.
#include <functional>
#include <string>

namespace engine {

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual void ActivateApp() = 0;
  virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
  virtual bool AdvertiserTrackingEnabled() const = 0;
  virtual std::string AppId() const = 0;
};

}  // namespace engine
