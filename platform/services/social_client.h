#pragma once
// The social SDK of this game: initialisation completes on the next frame, and each app
// activation is one event in the analytics stream (the same durable queue in the game).
#include <memory>

#include "platform/services/social_sdk.h"

namespace engine {

class SocialClient : public SocialSdk {
 public:
  explicit SocialClient(std::string appId) : appId_(std::move(appId)) {}

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) override;
  // Sent through the session's analytics SDK.
  void ActivateApp() override;
  void SetAdvertiserTrackingEnabled(bool enabled) override { tracking_ = enabled; }
  bool AdvertiserTrackingEnabled() const override { return tracking_; }
  std::string AppId() const override { return appId_; }

 private:
  std::string appId_;
  bool initialized_ = false;
  bool tracking_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
