/*
 * Builds the ad providers, chains their units and turns each show request into a task. Start leads
 * to Init, which starts the providers' init routines and the repeating refill. A show call
 * journals itself, links the placement's units with GetUnits and hands the head to an AdTask,
 * which later calls OnTaskCompleted and RecordCallback before the game's callback. Tasks and chain
 * links only point at units the providers own, so m_providers has to outlive the tasks.
 */
#include "ads/ads.h"

#include <algorithm>
#include <map>

#include "ads/ad_sdk_settings.h"
#include "ads/ad_task.h"
#include "ads/mediation_provider.h"
#include "platform/content/asset_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "remote/analytics_wrapper.h"
#include "remote/logger.h"
#include "remote/remote_config_wrapper.h"

using engine::Debug;

ENGINE_COMPONENT(Ads, "Ads") {
  t.Field("ThirdPartAsset", &Ads::ThirdPartAsset);
  t.Field("MediationSettings", &Ads::MediationSettings);
  t.Field("ScheduleInterval", &Ads::ScheduleInterval);
}

namespace {

// Every parameter factory of the facade, by the advertiser it makes parameters for.
const std::vector<std::pair<Advertiser, AdSdkParam (Ads::*)()>>& ParamFactories() {
  // A provider kind needs an entry here for its advertiser: Init stops at the first enabled kind
  // without one, before pacing is set up and the refill is scheduled.
  static const std::vector<std::pair<Advertiser, AdSdkParam (Ads::*)()>> factories = {
      {Advertiser::Mediation, &Ads::CreateMediationSdkParam}};
  return factories;
}

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// A content error when `value` is not `letter` (none when 0) followed by `digits` lower-case hex digits.
void CheckId(const std::string& where, const std::string& value, char letter, size_t digits) {
  // With 'a' and 13 a value must have 14 characters, the first being the letter; with 0 and 32 it
  // must have 32. A mismatch is only logged, and the caller still uses the value.
  const size_t start = letter ? 1 : 0;
  bool ok = value.size() == start + digits && (!letter || value[0] == letter);
  for (size_t i = start; ok && i < value.size(); ++i) ok = IsLowerHex(value[i]);
  if (ok) return;
  Debug::LogError(where + ": expected " + (letter ? std::string("\"") + letter + "\" and " : std::string()) +
                  std::to_string(digits) + " lower-case hex digits, found \"" + value + "\"");
}

}  // namespace

Ads::Ads() : ProviderKinds{[] { return std::make_unique<MediationProvider>(); }} {}

void Ads::Awake() {
  if (Instance) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
  engine::KeepAcrossSceneLoads(&gameObject());
  ::ThirdPartAsset::Instance = ThirdPartAsset.Get();
}

void Ads::Start() {
  // Keeps a duplicate, already told to destroy itself in Awake, from creating a second set of
  // providers.
  if (Instance.Get() == this) Init();
}

void Ads::OnDestroy() {
  // A duplicate must leave the live facade's Instance set when it goes.
  if (Instance.Get() != this) return;
  for (const auto& provider : m_providers) provider->OnDispose();
  Instance = nullptr;
}

void Ads::Init() {
  RemoteConfigWrapper::Init();
  m_providers.clear();
  std::map<Advertiser, AdSdkParam> params;
  // Made before EnableAds is looked at, so malformed ids are logged even when ads are off.
  for (const auto& [advertiser, factory] : ParamFactories()) params[advertiser] = (this->*factory)();
  const ::ThirdPartAsset* asset = ThirdPartAsset.Get();
  if (!asset) Debug::LogError("Ads: no ThirdPartAsset settings: no ad provider is created");
  if (asset && asset->EnableAds) {
    for (const ProviderKind& kind : ProviderKinds) {
      std::unique_ptr<AdProvider> provider = kind();
      const auto& disabled = asset->ProductDisabledAdvertisers;
      if (std::find(disabled.begin(), disabled.end(), provider->Advertiser()) != disabled.end()) continue;
      // Moving the pointer leaves the provider where it is on the heap, so this reference stays
      // good after `provider` is emptied.
      AdProvider& added = *provider;
      m_providers.push_back(std::move(provider));
      const auto param = params.find(added.Advertiser());
      if (param == params.end()) {
        Debug::LogError("未配置参数");
        return;
      }
      // Init takes the parameters by value, so the routine can run on after the local map is gone.
      StartRoutine(added.Init(param->second));
    }
  }
  InitControl();
  m_startTime = engine::Time::time();
  Invoke([this] { LoadIfNoAdsSchedule(); }, ScheduleInterval);
}

void Ads::InitControl() {
  // The time rule counts from now, while -100 makes the level distance large from the start: at
  // level 3 it is 103.
  LastInterstitialTime = engine::WallClock::Now();
  m_lastInterstitialLevel = -100;
}

void Ads::LoadIfNoAdsSchedule() {
  m_startTime = engine::Time::time();
  for (const auto& provider : m_providers) provider->LoadIfNoAds();
  Logger::Log("LoadIfNoAdsSchedule");
  Invoke([this] { LoadIfNoAdsSchedule(); }, ScheduleInterval);
}

void Ads::OnApplicationPause(bool pauseStatus) {
  // m_startTime holds the largest float until Init sets it, so before then the difference is
  // negative and no pause is passed on.
  if (!(engine::Time::time() - m_startTime > 5.0f)) return;
  for (const auto& provider : m_providers) provider->OnAppPause(pauseStatus);
  Debug::Log(std::string("Ads:OnApplicationPause:") + (pauseStatus ? "True" : "False"));
}

AdSdkParam Ads::CreateMediationSdkParam() {
  AdSdkParam param;
  const AdSdkSettings* settings = MediationSettings.Get();
  if (!settings) {
    Debug::LogError("Ads: no MediationSettings: the mediation SDK gets no ids and no units");
    return param;
  }
  const std::string file =
      engine::AssetStore::Current().TemplatePathOf(settings->gameObject()).value_or(settings->gameObject().name());
  const AdSdkConfig& config = settings->Mediation;
  CheckId(file + ": Mediation.appid", config.appid, 'a', 13);
  CheckId(file + ": Mediation.appkey", config.appkey, 0, 32);
  param.appid = config.appid;
  param.appkey = config.appkey;
  for (const AdPlacementId& placement : config.Units) {
    const std::string where = file + ": Mediation.Units." + engine::EnumName(placement.Placement);
    if (!param.UnitsOf(placement.Placement).empty()) {
      Debug::LogError(where + ": listed twice; the later list is left out");
      continue;
    }
    for (const std::string& id : placement.UnitIds) CheckId(where, id, 'b', 13);
    param.Units.emplace_back(placement.Placement, placement.UnitIds);
  }
  return param;
}

// ---- Requests -----------------------------------------------------------------------------------

AdUnit* Ads::GetUnits(AdPlacement placement) {
  // Rewrites NextUnit on units that later requests use again. With units A and B in the first
  // provider and C in the second, the chain is A, B, C; with no units the head is null.
  AdUnit* head = nullptr;
  AdUnit* last = nullptr;
  for (const auto& provider : m_providers)
    for (AdUnit* unit : provider->GetUnits(placement)) {
      if (last) {
        last->NextUnit = unit;
      } else {
        head = unit;
      }
      last = unit;
    }
  // Links remain from earlier calls, so the tail is cut; otherwise a task could walk on into an
  // older chain.
  if (last) last->NextUnit = nullptr;
  return head;
}

void Ads::StartTask(AdFormat format, AdUnit* head, AdCallback callback) {
  auto task = std::make_shared<AdTask>(*this, format, head, std::move(callback));
  // Next calls shared_from_this, so the task must already belong to a shared_ptr. Its routine
  // waits a frame before touching a unit, and by then the task is listed.
  task->Next();
  m_tasks.push_back(std::move(task));
}

void Ads::ShowBanner(AdCallback callback) {
  m_journal.Request("ShowBanner");
  Logger::Log("ShowBanner");
  StartTask(AdFormat::Banner, GetUnits(AdPlacement::Banner), std::move(callback));
}

void Ads::ShowInterstitial(AdCallback callback) {
  AnalyticsWrapper::Ad_Interstitial_Trigger();
  m_journal.Request("ShowInterstitial");
  Logger::Log("ShowInterstitial");
  AdUnit* head = GetUnits(AdPlacement::Interstitial);
  Logger::Log(head ? head->ToString() : std::string());
  StartTask(AdFormat::Interstitial, head, std::move(callback));
}

void Ads::ShowRewardedVideo(AdCallback callback, AdPlacement placement) {
  m_journal.Request("ShowRewardedVideo:" + engine::EnumName(placement));
  Logger::Log("ShowRewardedVideo");
  StartTask(AdFormat::RewardedVideo, GetUnits(placement), std::move(callback));
}

void Ads::HideBanner() {
  for (const auto& provider : m_providers) {
    const auto it = provider->Units.find(AdPlacement::Banner);
    if (it == provider->Units.end()) continue;
    for (const auto& unit : it->second)
      if (auto* banner = dynamic_cast<AdBannerUnit*>(unit.get())) banner->Hide();
  }
}

bool Ads::IsRewardedVideoReady(AdPlacement placement) const {
  for (const auto& provider : m_providers)
    for (AdUnit* unit : provider->GetUnits(placement))
      if (unit->IsReady()) return true;
  return false;
}

// Compares addresses. CallbackCo still holds a shared_ptr, so erasing this one does not destroy
// the task before its callback has run.
void Ads::OnTaskCompleted(AdTask& task) {
  std::erase_if(m_tasks, [&](const std::shared_ptr<AdTask>& t) { return t.get() == &task; });
}
