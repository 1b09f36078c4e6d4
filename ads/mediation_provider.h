#pragma once
// The provider for the ad-mediation SDK, the only ad source: it initialises the SDK, offers the
// consent dialog to users in the EU, and creates one unit per placement id (a banner unit for
// Banner, an interstitial unit for Interstitial, a rewarded-video unit for every other placement).
//
// The SDK answers and notifies from its own thread. Every answer and notification is handed to
// the main thread (PostToMainThread) and acts there at the start of the next frame's input phase.
#include <functional>
#include <string>

#include "ads/ad_provider.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/core/engine.h"
#include "platform/core/main_thread_queue.h"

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
  // Callable from any thread; the work runs on the main thread.
  void PostToMainThread(std::function<void()> work) { m_mainThread.Post(std::move(work)); }

 private:
  engine::Engine& m_engine;
  engine::MediationSdk& m_sdk;
  engine::MainThreadQueue m_mainThread;
  engine::Engine::HookId m_drainHook = 0;
};
