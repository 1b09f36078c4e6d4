/*
 * Serves interstitial tasks from ads the mediation SDK loads by itself once Init has registered
 * the unit id. Show either keeps the task and shows the ad, or passes the task on at once;
 * OnNotification settles a kept task.
 */
#include "ads/ad_task.h"
#include "ads/mediation_provider.h"
#include "ads/mediation_units.h"
#include "remote/logger.h"

using engine::AdKind;
using engine::AdNotice;

void MediationInterstitial::Init(const std::string& unitId, ::AdProvider& provider) {
  AdUnit::Init(unitId, provider);
  MediationProvider& mediation = static_cast<MediationProvider&>(provider);
  m_channel.Open(mediation, AdKind::Interstitial, unitId, [this](const engine::AdNotification& n) { OnNotification(n); });
  mediation.Sdk().AddAutoLoad(AdKind::Interstitial, {unitId});
}

bool MediationInterstitial::IsReady() {
  return static_cast<MediationProvider*>(AdProvider)->Sdk().IsAutoLoadedReady(AdKind::Interstitial, UnitId);
}

// Loading is left to the SDK's auto-load, so a refill only asks for the state.
void MediationInterstitial::LoadIfNoAds() { IsReady(); }

void MediationInterstitial::Show(const std::shared_ptr<AdTask>& task) {
  if (IsReady()) {
    Logger::Log(ToString() + ":Show");
    Task = task;
    static_cast<MediationProvider*>(AdProvider)->Sdk().ShowAutoLoaded(AdKind::Interstitial, UnitId);
    return;
  }
  Logger::Log(ToString() + ":Next");
  Task = nullptr;
  task->Next();
}

void MediationInterstitial::OnNotification(const engine::AdNotification& n) {
  if (!Task) return;
  if (n.notice == AdNotice::Closed) {
    // Success is reported on closing, not on showing, so the game's callback runs after the ad is
    // gone.
    Task->OnFinished(Advertiser::Mediation, true, false);
    Task = nullptr;
  } else if (n.notice == AdNotice::ShowFailed || n.notice == AdNotice::VideoFailed) {
    // Next waits a frame before it tries another unit, so clearing Task below cannot wipe out a
    // newly stored one.
    Task->Next();
    Task = nullptr;
  }
}
