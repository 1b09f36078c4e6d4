#pragma once
// The single entry point through which the game asks for advertising: the bottom banner,
// interstitials between levels (paced), and rewarded videos. Each request becomes a task that walks
// the ad units of every provider, one unit per frame, and reports exactly once, on the main thread,
// one frame after the ad layer finished. One facade per session: a second copy destroys itself.
//
// The operations below are what the rest of the game calls; the facade's own state, providers,
// units and tasks are declared with it.
//
// When it first runs, the facade starts remote configuration, creates one provider per provider
// kind (while the settings asset enables ads and does not disable the kind's advertiser) and
// starts each one's initialisation with the parameter set its advertiser's factory makes, then
// refills every provider each ScheduleInterval seconds. Pause and resume are passed on to the
// providers only more than 5 seconds after Init or the last refill.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "ads/ad_call_journal.h"
#include "ads/ad_provider.h"
#include "ads/ad_sdk_param.h"
#include "platform/core/component.h"
#include "platform/core/engine_instance.h"
#include "platform/core/wall_clock.h"
#include "remote/ad_types.h"
#include "remote/third_part_asset.h"

class AdTask;
class AdSdkSettings;

class Ads : public engine::Component {
 public:
  static inline engine::EngineInstance<Ads> Instance;

  void ShowBanner(AdCallback callback);
  void HideBanner();
  void ShowInterstitial(AdCallback callback);
  void ShowRewardedVideo(AdCallback callback, AdPlacement placement);
  bool IsRewardedVideoReady(AdPlacement placement) const;

  // Interstitial pacing: asked with the controller's current level before each interstitial, and
  // told after one was shown.
  bool CanPlayInterstitial(int currentLevel);
  void PlayedInterstitialAds(int currentLevel);
  // The level of the last rewarded video that counts against an interstitial; written by callers.
  int LastRewardVideoLevel = 0;

  // ---- Content ------------------------------------------------------------------------------------
  engine::Ref<::ThirdPartAsset> ThirdPartAsset;
  // The mediation SDK's ids and unit ids, read by CreateMediationSdkParam.
  engine::Ref<AdSdkSettings> MediationSettings;
  float ScheduleInterval = 1800;

  // ---- The ad flow --------------------------------------------------------------------------------
  // Takes a finished task off the list (its callback runs next).
  void OnTaskCompleted(AdTask& task);
  // The parameter factory of the Mediation advertiser.
  AdSdkParam CreateMediationSdkParam();
  // The moment of the last shown interstitial (local time), for the time rule.
  engine::LocalTime LastInterstitialTime;

  // The provider kinds Init creates, in order: every kind the program has (tests may change the
  // list before the facade first runs).
  using ProviderKind = std::function<std::unique_ptr<AdProvider>()>;
  std::vector<ProviderKind> ProviderKinds;

  const std::vector<std::unique_ptr<AdProvider>>& Providers() const { return m_providers; }
  const std::vector<std::shared_ptr<AdTask>>& Tasks() const { return m_tasks; }
  const AdCallJournal& Journal() const { return m_journal; }
  void RecordCallback(bool isShowSucc, bool isRewarded, Advertiser ad) { m_journal.Callback(isShowSucc, isRewarded, ad); }

  Ads();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool pauseStatus) override;

 private:
  void Init();
  void InitControl();
  void LoadIfNoAdsSchedule();
  // The head of the placement's chain across every provider, each unit linked to the next.
  AdUnit* GetUnits(AdPlacement placement);
  void StartTask(AdFormat format, AdUnit* head, AdCallback callback);
  void GetInterstitialConfig(int& ruler, int& startLevel, int& timeInterval, int& levelInterval) const;

  std::vector<std::unique_ptr<AdProvider>> m_providers;
  std::vector<std::shared_ptr<AdTask>> m_tasks;
  float m_startTime = std::numeric_limits<float>::max();
  int m_lastInterstitialLevel = -100;
  AdCallJournal m_journal;
};
