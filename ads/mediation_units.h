#pragma once
// The mediation provider's three kinds of unit. Each subscribes to the SDK's shared channel of its
// kind, so it hears every notification of that kind: each one's log line is written, and the
// unit acts only on those about its own unit id, turning them into its task's Next (try the
// following unit) or OnFinished (done).
#include <functional>
#include <memory>
#include <string>

#include "ads/ad_unit.h"
#include "platform/ads/mediation_sdk.h"
#include "remote/ad_types.h"

class MediationProvider;

// A unit's subscription to its kind's channel. Notifications are handed to the main thread; there
// each one's log line is written and, when it is about `unitId` (and not about a network source),
// `handle` acts on it.
class MediationChannel {
 public:
  MediationChannel() = default;
  ~MediationChannel();
  MediationChannel(const MediationChannel&) = delete;
  MediationChannel& operator=(const MediationChannel&) = delete;

  void Open(MediationProvider& provider, engine::AdKind kind, const std::string& unitId,
            std::function<void(const engine::AdNotification&)> handle);

 private:
  engine::MediationSdk* m_sdk = nullptr;
  engine::MediationSdk::SubscriptionId m_id = 0;
};

class MediationBanner : public AdBannerUnit {
 public:
  void Init(const std::string& unitId, ::AdProvider& provider) override;
  bool IsReady() override;
  void LoadIfNoAds() override;
  void Show(const std::shared_ptr<AdTask>& task) override;
  void Hide() override;
  std::string ToString() const override { return "MediationBanner"; }

 private:
  void OnNotification(const engine::AdNotification& n);
  MediationChannel m_channel;
};

class MediationInterstitial : public AdInterstitialUnit {
 public:
  void Init(const std::string& unitId, ::AdProvider& provider) override;
  bool IsReady() override;
  void LoadIfNoAds() override;
  void Show(const std::shared_ptr<AdTask>& task) override;
  std::string ToString() const override { return "MediationInterstitial"; }

 private:
  void OnNotification(const engine::AdNotification& n);
  MediationChannel m_channel;
};

class MediationRewardedVideo : public AdRewardedVideoUnit {
 public:
  void Init(const std::string& unitId, ::AdProvider& provider) override;
  bool IsReady() override;
  void Show(const std::shared_ptr<AdTask>& task) override;
  std::string ToString() const override { return "MediationRewardedVideo"; }

 private:
  void OnNotification(const engine::AdNotification& n);
  MediationChannel m_channel;
};

// The unit of a placement's kind: a banner for Banner, an interstitial for Interstitial, a
// rewarded video for every other placement.
std::unique_ptr<AdUnit> MakeMediationUnit(AdPlacement placement);
