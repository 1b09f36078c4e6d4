/*
 * Runs a rewarded-video unit whose loading is left to the SDK's auto-load. Init opens the channel
 * before registering the unit id, so a listener is there for the first load; Show then holds the
 * task until a Closed or VideoFailed notice settles it.
 */
#include "ads/ad_task.h"
#include "ads/mediation_provider.h"
#include "ads/mediation_units.h"

using engine::AdKind;
using engine::AdNotice;

void MediationRewardedVideo::Init(const std::string& unitId, ::AdProvider& provider) {
  AdUnit::Init(unitId, provider);
  MediationProvider& mediation = static_cast<MediationProvider&>(provider);
  m_channel.Open(mediation, AdKind::RewardedVideo, unitId, [this](const engine::AdNotification& n) { OnNotification(n); });
  mediation.Sdk().AddAutoLoad(AdKind::RewardedVideo, {unitId});
}

bool MediationRewardedVideo::IsReady() {
  return static_cast<MediationProvider*>(AdProvider)->Sdk().IsAutoLoadedReady(AdKind::RewardedVideo, UnitId);
}

void MediationRewardedVideo::Show(const std::shared_ptr<AdTask>& task) {
  if (IsReady()) {
    // Set before the show, so that a notice it causes finds its task.
    Task = task;
    static_cast<MediationProvider*>(AdProvider)->Sdk().ShowAutoLoaded(AdKind::RewardedVideo, UnitId);
    return;
  }
  Task = nullptr;
  task->Next();
}

void MediationRewardedVideo::OnNotification(const engine::AdNotification& n) {
  if (!Task) return;
  if (n.notice == AdNotice::Closed) {
    // Closing early is still a finish; n.rewarded carries whether a reward is due.
    Task->OnFinished(Advertiser::Mediation, true, n.rewarded);
    Task = nullptr;
  } else if (n.notice == AdNotice::VideoFailed) {
    Task->Next();
    Task = nullptr;
  }
}
