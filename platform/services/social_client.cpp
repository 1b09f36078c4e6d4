#include "platform/services/social_client.h"

#include "platform/core/main_thread.h"
#include "platform/services/services.h"

namespace engine {

// The game never hides itself for this SDK, so the hide-game handler is not called.
void SocialClient::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideGame*/) {
  MainThread::Post([this, alive = std::weak_ptr<bool>(alive_), done = std::move(onInitComplete)] {
    if (!alive.lock()) return;
    initialized_ = true;
    if (done) done();
  });
}

void SocialClient::ActivateApp() { Services::Analytics().NewActivationEvent(); }

}  // namespace engine
