/*
 * Runs the banner's request loop on timers. Start schedules Require, which asks the facade; the
 * answer reaches Callback, which schedules a retry after a failure or, for NetworkU, a refresh
 * that hides the banner and schedules Require again. Handles of scheduled requests collect in
 * m_requires so that a failure can cancel them.
 */
#include "ads/banner_ad.h"

#include "ads/ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "remote/analytics_wrapper.h"

ENGINE_COMPONENT(BannerAd, "BannerAd") {}

namespace {
constexpr float kFirstRequestSeconds = 3;
constexpr float kRetrySeconds = 1;
constexpr float kNetworkURefreshSeconds = 40;
constexpr float kRefreshLookAgainSeconds = 1;
constexpr float kRequireAfterHideSeconds = 0.5f;
}  // namespace

void BannerAd::Awake() {
  if (Instance) {
    engine::Destroy(&gameObject());
    return;
  }
  engine::KeepAcrossSceneLoads(&gameObject());
  Instance = this;
}

void BannerAd::Start() {
  if (Instance.Get() == this && AnalyticsWrapper::ShowAd()) ScheduleRequire(kFirstRequestSeconds);
}

void BannerAd::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void BannerAd::Require() {
  Ads* ads = Ads::Instance.Get();
  if (!ads) {
    engine::Debug::LogWarning("BannerAd: no ads facade to ask for a banner");
    return;
  }
  // The answer comes in a later frame, when this component may be gone, so the lambda holds a Ref
  // and tests it.
  ads->ShowBanner([self = engine::Ref<BannerAd>(this)](bool succ, bool reward, Advertiser ad) {
    if (self) self->Callback(succ, reward, ad);
  });
}

void BannerAd::Callback(bool succ, bool /*reward*/, Advertiser ad) {
  if (!succ) {
    // Clears requests still waiting, so that failures do not build up several retry loops side by
    // side.
    CancelRequire();
    ScheduleRequire(kRetrySeconds);
    return;
  }
  // Other networks refresh their banners themselves.
  if (ad == Advertiser::NetworkU) Invoke([this] { RefreshNetworkUBanner(); }, kNetworkURefreshSeconds);
}

void BannerAd::RefreshNetworkUBanner() {
  // A refresh that is held back is not dropped: it looks again each second and leaves the current
  // banner up meanwhile.
  if (!m_canShow) {
    Invoke([this] { RefreshNetworkUBanner(); }, kRefreshLookAgainSeconds);
    return;
  }
  if (Ads* ads = Ads::Instance.Get()) ads->HideBanner();
  ScheduleRequire(kRequireAfterHideSeconds);
}

void BannerAd::ScheduleRequire(float seconds) { m_requires.push_back(Invoke([this] { Require(); }, seconds)); }

void BannerAd::CancelRequire() {
  for (engine::InvokeHandle h : m_requires) CancelInvoke(h);
  m_requires.clear();
}
