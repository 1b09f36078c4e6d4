#pragma once
// The provider for the ad-mediation SDK, the only ad source: it initialises the SDK, offers the
// consent dialog to users in the EU, and creates one unit per placement id (a banner unit for
// Banner, an interstitial unit for Interstitial, a rewarded-video unit for every other placement).
//
// The SDK answers and notifies from its own thread. Every answer and notification is handed to
// the main thread (PostToMainThread) and acts there in a frame's input phase; what is posted for
// a provider that has gone by then is dropped.
#include <functional>
#include <memory>
#include <string>

#include "ads/ad_provider.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/core/engine.h"
#include "platform/core/main_thread.h"

class MediationProvider : public AdProvider, public engine::MediationInitListener, public engine::UserLocationListener {
 public:
  MediationProvider();
  ~MediationProvider() override;

  ::Advertiser Advertiser() const override { return ::Advertiser::Mediation; }
  engine::Routine Init(AdSdkParam param) override;
  void OnAppPause(bool pauseStatus) override;
  void LoadIfNoAds() override;

  // The SDK's listener operations, called on the SDK's thread.
  void didGetUserLocation(int location) override;
  void initSuccess() override;
  void initFail(const std::string& message) override;

  engine::MediationSdk& Sdk() const { return m_sdk; }
  // Callable from any thread; the work runs on the main thread while this provider lives.
  void PostToMainThread(std::function<void()> work);

 private:
  engine::MediationSdk& m_sdk;
  std::shared_ptr<engine::MainThreadQueue> m_mainThread;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
