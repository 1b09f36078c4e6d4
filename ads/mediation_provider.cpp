/*
 * Starts the mediation SDK, waits for its answer one frame at a time, then builds the units each
 * placement lists. The SDK's callbacks change no state themselves: they post work through
 * PostToMainThread, and that work sets the flags Init polls. Listeners are registered before the
 * wait begins and withdrawn in the destructor.
 */
#include "ads/mediation_provider.h"

#include "ads/mediation_units.h"
#include "platform/core/routine.h"
#include "remote/logger.h"
#include "remote/third_part_asset.h"

using engine::MediationSdk;

std::unique_ptr<AdUnit> MakeMediationUnit(AdPlacement placement) {
  switch (placement) {
    case AdPlacement::Banner: return std::make_unique<MediationBanner>();
    case AdPlacement::Interstitial: return std::make_unique<MediationInterstitial>();
    default: return std::make_unique<MediationRewardedVideo>();
  }
}

// The SDK first: when its frame hook (which lets due notifications through) runs before the
// main thread's queue, a notification acts in the frame it was let through.
MediationProvider::MediationProvider() : m_sdk(MediationSdk::Current()), m_mainThread(engine::MainThread::Queue()) {}

// The units unsubscribe first, so that nothing more is posted for them.
MediationProvider::~MediationProvider() {
  Units.clear();
  m_sdk.ForgetInitListener(*this);
  m_sdk.ForgetLocationListener(*this);
}

void MediationProvider::PostToMainThread(std::function<void()> work) {
  // The work holds a weak reference to m_alive, so once the provider is gone the lock fails and
  // the captured `this` is not touched. This relies on the provider being destroyed on the thread
  // that runs the queue.
  m_mainThread->Post([alive = std::weak_ptr<bool>(m_alive), work = std::move(work)] {
    if (alive.lock()) work();
  });
}

engine::Routine MediationProvider::Init(AdSdkParam param) {
  IsIniting = true;
  const ThirdPartAsset* asset = ThirdPartAsset::Instance.Get();
  m_sdk.SetDebugLog(asset ? asset->DebugLog : true);
  m_sdk.RequestUserLocation(*this);
  m_sdk.Initialize(param.appid, param.appkey, *this);
  while (IsIniting) co_await engine::Wait::NextFrame();
  // Reached after a failure too, since initFail also clears IsIniting; IsInited is what tells the
  // two apart.
  for (const auto& [placement, unitIds] : param.Units) {
    auto& units = Units[placement];
    for (const std::string& unitId : unitIds) {
      std::unique_ptr<AdUnit> unit = MakeMediationUnit(placement);
      // The unit lives on the heap, so a callback that captured its address in Init stays valid
      // after the move.
      unit->Init(unitId, *this);
      units.push_back(std::move(unit));
    }
  }
}

void MediationProvider::initSuccess() {
  PostToMainThread([this] {
    Logger::Log("Developer Develop callback SDK initSuccess");
    IsIniting = false;
    IsInited = true;
  });
}

void MediationProvider::initFail(const std::string& message) {
  PostToMainThread([this, message] {
    Logger::Log("Developer callback SDK initFail:" + message);
    IsIniting = false;
  });
}

void MediationProvider::didGetUserLocation(int location) {
  PostToMainThread([this, location] {
    Logger::Log("Developer callback didGetUserLocation(): " + std::to_string(location));
    if (location == MediationSdk::kLocationInEU && m_sdk.ConsentLevel() == MediationSdk::kConsentUnknown)
      m_sdk.ShowConsentDialog();
  });
}

void MediationProvider::OnAppPause(bool pauseStatus) {
  if (!pauseStatus) LoadIfNoAds();
}

void MediationProvider::LoadIfNoAds() {
  // Rewarded videos are left out: their units register for the SDK's auto-load in Init.
  for (AdPlacement placement : {AdPlacement::Banner, AdPlacement::Interstitial}) {
    const auto it = Units.find(placement);
    if (it == Units.end()) continue;
    for (const auto& unit : it->second) unit->LoadIfNoAds();
  }
}
