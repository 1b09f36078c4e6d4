/*
 * Starts the social SDK, or reports an activation if it already runs. A first start finishes in
 * OnSocialSdkInitialized.
 */
#include "remote/social_sdk_wrapper.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/services/services.h"

using engine::Debug;
using engine::Services;

void SocialSdkWrapper::Init() {
  try {
    engine::SocialSdk& sdk = Services::Social();
    if (sdk.IsInitialized()) {
      sdk.ActivateApp();
      sdk.SetAdvertiserTrackingEnabled(true);
    } else {
      // The activation is left to the callback, since the SDK is not yet initialised here.
      sdk.Init(OnSocialSdkInitialized, OnSocialSdkHideGame);
    }
  } catch (const std::exception& e) {
    // A standard exception becomes a warning and does not reach the caller.
    Debug::LogWarning(std::string("social SDK: ") + e.what());
  }
}

void SocialSdkWrapper::OnSocialSdkInitialized() {
  engine::SocialSdk& sdk = Services::Social();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    Debug::Log("social SDK initialised, app id " + sdk.AppId());
  } else {
    Debug::Log("social SDK failed to initialise");
  }
  // Outside the test, so it also runs after a failed start.
  sdk.SetAdvertiserTrackingEnabled(true);
}

// The game is neither paused nor hidden for the SDK.
void SocialSdkWrapper::OnSocialSdkHideGame(bool /*isGameShown*/) { Services::Social().SetAdvertiserTrackingEnabled(true); }
