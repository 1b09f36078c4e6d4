/*
 * Serves banner tasks through the mediation SDK. Show stores the task and asks the SDK for the
 * banner without checking readiness; OnNotification later settles the task, as a success on an
 * impression or by moving to the next unit on a failed load.
 */
#include "ads/ad_task.h"
#include "ads/mediation_provider.h"
#include "ads/mediation_units.h"
#include "platform/camera/screen.h"

using engine::AdNotice;

namespace {
constexpr int kBannerHeightPixels = 150;
}  // namespace

void MediationBanner::Init(const std::string& unitId, ::AdProvider& provider) {
  AdUnit::Init(unitId, provider);
  MediationProvider& mediation = static_cast<MediationProvider&>(provider);
  // The channel opens before the load is requested, so that no notice of that load is missed.
  m_channel.Open(mediation, engine::AdKind::Banner, unitId, [this](const engine::AdNotification& n) { OnNotification(n); });
  const int width = engine::Screen::width();
  mediation.Sdk().LoadBanner(unitId, {width, kBannerHeightPixels, width, true});
}

// The status is asked for its side effect on a real SDK (it looks again); a banner unit is
// always ready to be asked.
bool MediationBanner::IsReady() {
  static_cast<MediationProvider*>(AdProvider)->Sdk().BannerStatus(UnitId);
  return true;
}

void MediationBanner::LoadIfNoAds() { static_cast<MediationProvider*>(AdProvider)->Sdk().BannerStatus(UnitId); }

void MediationBanner::Show(const std::shared_ptr<AdTask>& task) {
  Task = task;
  static_cast<MediationProvider*>(AdProvider)->Sdk().ShowBanner(UnitId, engine::BannerPosition::Bottom);
}

void MediationBanner::Hide() { static_cast<MediationProvider*>(AdProvider)->Sdk().HideBanner(UnitId); }

void MediationBanner::OnNotification(const engine::AdNotification& n) {
  // Without a waiting task a notice changes nothing, so further impressions after the first do not
  // report again.
  if (!Task) return;
  if (n.notice == AdNotice::Impression) {
    Task->OnFinished(Advertiser::Mediation, true, false);
    Task = nullptr;
  } else if (n.notice == AdNotice::LoadFailed) {
    // Next hands its routine a shared_ptr of its own, so the unit can let go of the task right
    // after.
    Task->Next();
    Task = nullptr;
  }
}
