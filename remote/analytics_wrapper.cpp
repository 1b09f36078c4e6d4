/*
 * Reads remote settings from the analytics SDK and sends it the game's design, progression and
 * resource events. Awake starts the SDK for the one component that survives scene loads. The
 * getters query the SDK at each call and fall back to a default, or for booleans to a stored
 * preference, when it has no usable answer. The event methods build their strings and pass them
 * through three small helpers, while the timer methods share the current rewarded video's
 * placement with the pause handler.
 */
#include "remote/analytics_wrapper.h"

#include "framework/game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/services.h"

using engine::ProgressionStatus;
using engine::ResourceFlow;
using engine::Services;

ENGINE_COMPONENT(AnalyticsWrapper, "AnalyticsWrapper") {}

namespace {

// The wrapper's static state, owned by the game session.
struct AnalyticsState {
  bool inited = false;
  // Empty means no reward timer is running; the pause handler relies on that.
  std::string currentRewardedVideoPlacement;
};

AnalyticsState& State() { return GGame::Game::Get<AnalyticsState>(); }

engine::AnalyticsSdk& Sdk() { return Services::Analytics(); }

std::string Text(int n) { return std::to_string(n); }

void Design(const std::string& id) { Sdk().NewDesignEvent(id); }

// The strings run from the page or area to the detail, and the level number comes last in each
// event below.
void Progression(ProgressionStatus status, std::vector<std::string> strings) {
  Sdk().NewProgressionEvent(status, strings);
}

// Sink marks something spent and Source something gained; amounts are passed without a sign
// change, so the flow alone carries the direction.
void Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
              const std::string& itemId) {
  Sdk().NewResourceEvent(flow, currency, amount, itemType, itemId);
}

constexpr ProgressionStatus kStart = ProgressionStatus::Start;
constexpr ProgressionStatus kComplete = ProgressionStatus::Complete;
constexpr ProgressionStatus kFail = ProgressionStatus::Fail;

}  // namespace

bool AnalyticsWrapper::Inited() { return State().inited; }
const std::string& AnalyticsWrapper::currentRewardedVideoPlacement() { return State().currentRewardedVideoPlacement; }

void AnalyticsWrapper::Awake() {
  // A second copy leaves before it reaches the SDK, which would otherwise be initialised and
  // subscribed to again.
  if (Instance) {
    engine::Destroy(&gameObject());
    return;
  }
  engine::KeepAcrossSceneLoads(&gameObject());
  Instance = this;
  Sdk().Initialize();
  // Looks the wrapper up when the notice arrives instead of capturing this, so a notice that finds
  // Instance empty is ignored.
  Sdk().SubscribeRemoteConfigsUpdated([] {
    if (AnalyticsWrapper* wrapper = Instance.Get()) wrapper->onRemoteConfigsUpdate();
  });
  onRemoteConfigsUpdate();
  State().inited = true;
}

// Stores nothing: the getters ask the SDK afresh, so a new configuration takes effect at their
// next call.
void AnalyticsWrapper::onRemoteConfigsUpdate() {
  engine::Debug::Log("onRemoteConfigsUpdate");
  if (!Sdk().IsRemoteConfigsReady()) engine::Debug::Log("remote configs are not ready yet");
}

// Keeps the time the app spends paused out of the reward timer, and resumes it under the same
// placement name.
void AnalyticsWrapper::OnApplicationPause(bool paused) {
  const std::string& placement = State().currentRewardedVideoPlacement;
  if (placement.empty()) return;
  if (paused) {
    Sdk().PauseTimer(placement);
  } else {
    Sdk().ResumeTimer(placement);
  }
}

// ---- Remote values ------------------------------------------------------------------------------

int AnalyticsWrapper::GetRemoteInt(const std::string& key, int defaultValue) {
  if (!Sdk().IsRemoteConfigsReady()) return defaultValue;
  // The default travels as text; an answer that doesn't parse as a number, such as "abc" for
  // in_interval, gives the default 25 again.
  return engine::ParseDecimalInt(Sdk().GetRemoteConfigsValueAsString(key, Text(defaultValue))).value_or(defaultValue);
}

std::string AnalyticsWrapper::GetRemoteString(const std::string& key, const std::string& defaultValue) {
  if (!Sdk().IsRemoteConfigsReady()) return defaultValue;
  return Sdk().GetRemoteConfigsValueAsString(key, defaultValue);
}

// Keeps the last remote answer in the preference store, so it holds in a run that has none.
bool AnalyticsWrapper::GetRemoteBool(const std::string& key, bool defaultValue) {
  if (Sdk().IsRemoteConfigsReady()) {
    // The default is sent as a word, which doesn't parse as a number, so a default handed back
    // isn't saved as if it were a remote answer.
    const std::string text = Sdk().GetRemoteConfigsValueAsString(key, defaultValue ? "True" : "False");
    if (const std::optional<int> n = engine::ParseDecimalInt(text)) {
      engine::Prefs::SetInt(key, *n);
      return *n != 0;
    }
  }
  // Reached when the SDK isn't ready or its text isn't a number: after a remote 0 in an earlier
  // run this gives false even with a default of true.
  return engine::Prefs::GetInt(key, Bool2Int(defaultValue)) != 0;
}

// These settings are read again on each call, so a caller that needs one steady value must keep
// it.
bool AnalyticsWrapper::ShowAd() { return Int2Bool(GetRemoteInt("show_ad", 1)); }
int AnalyticsWrapper::InterstitialRuler() { return GetRemoteInt("in_ruler", 0); }
int AnalyticsWrapper::InterstitialStartLevel() { return GetRemoteInt("in_startlv", 3); }
int AnalyticsWrapper::InterstitialInterval() { return GetRemoteInt("in_interval", 25); }
int AnalyticsWrapper::InterstitialLevel() { return GetRemoteInt("in_played", 1); }
int AnalyticsWrapper::ParkingPopStartLevel() { return GetRemoteInt("parking_lv", 1); }
int AnalyticsWrapper::DoubleRewardStartLevel() { return GetRemoteInt("d_rw_lv", 1); }
int AnalyticsWrapper::InterstitialOrderRuler() { return GetRemoteInt("in_order", 0); }
// Only exactly 1 turns the banner on; 0, 2 or text that fails to parse leave it off.
bool AnalyticsWrapper::IsShowUIBanner() { return GetRemoteInt("banner", 0) == 1; }
// The three lists share a default but have their own keys, so each can be changed remotely alone;
// the text is returned unparsed.
std::string AnalyticsWrapper::ad_config() { return GetRemoteString("ad_config", "a1,u,f1,a2,f2"); }
std::string AnalyticsWrapper::ad_park() { return GetRemoteString("ad_park", "a1,u,f1,a2,f2"); }
std::string AnalyticsWrapper::ad_inter() { return GetRemoteString("ad_inter", "a1,u,f1,a2,f2"); }

// ---- Design events ------------------------------------------------------------------------------

void AnalyticsWrapper::Ad_Interstitial_Trigger() { Design("Ad:inter_click"); }
void AnalyticsWrapper::Ad_Interstitial_Show_Succ() { Design("Ad:inter_show"); }
void AnalyticsWrapper::DE_Enter() { Design("homepage:enter"); }
void AnalyticsWrapper::DE_Shop() { Design("homepage:shop"); }
void AnalyticsWrapper::DE_PushEnter() { Design("push:enter"); }
void AnalyticsWrapper::DE_Sound() { Design("homepage:set:sound"); }
void AnalyticsWrapper::DE_Vibrate() { Design("homepage:set:vibrate"); }
void AnalyticsWrapper::DE_ShopRandom() { Design("homepage:shop:random"); }
// Skin 7 gives "homepage:shop:skin_7", one id per skin.
void AnalyticsWrapper::DE_ShopSelect(int id) { Design("homepage:shop:skin_" + Text(id)); }
// Level 12 with dead 3 gives "homePage:gamePage:repeat:repeat_12:3".
void AnalyticsWrapper::HomePageGamePageLevelRepeatDead(int level, int dead) {
  Design("homePage:gamePage:repeat:repeat_" + Text(level) + ":" + Text(dead));
}
void AnalyticsWrapper::OnUserEnterMainPageClickButtonDesignEvent() { Design("homePage: enter"); }
void AnalyticsWrapper::Ad_Banner_Req_Times() { Design("banner:request"); }
void AnalyticsWrapper::Ad_Inter_Req_Times() { Design("inter:request"); }
void AnalyticsWrapper::Ad_Reward_Req_Times() { Design("reward:request"); }
void AnalyticsWrapper::Ad_Banner_Loaded_Times(const std::string& advertiser) { Design("banner:filling:" + advertiser); }
void AnalyticsWrapper::Ad_Banner_Show_Times(const std::string& advertiser) { Design("banner:show:" + advertiser); }
void AnalyticsWrapper::Ad_Banner_Click_Times(const std::string& advertiser) { Design("banner:click:" + advertiser); }
void AnalyticsWrapper::Ad_Inter_Loaded_Times(const std::string& advertiser) { Design("inter:filling:" + advertiser); }
void AnalyticsWrapper::Ad_Inter_Show_Times(const std::string& advertiser) { Design("inter:show:" + advertiser); }
void AnalyticsWrapper::Ad_Inter_Click_Times(const std::string& advertiser) { Design("inter:click:" + advertiser); }
// Puts the level before the advertiser, so its ids have four parts and stay apart from those of
// the overload without a level.
void AnalyticsWrapper::Ad_Inter_Show_Times(const std::string& advertiser, int level) {
  Design("inter:show:" + Text(level) + ":" + advertiser);
}
void AnalyticsWrapper::Ad_Reward_Loaded_Times(const std::string& advertiser) { Design("reward:filling:" + advertiser); }
void AnalyticsWrapper::Ad_Reward_Show_Times(const std::string& advertiser) { Design("reward:show:" + advertiser); }
void AnalyticsWrapper::Ad_Reward_Click_Times(const std::string& advertiser) { Design("reward:click:" + advertiser); }

// ---- Progression events ---------------------------------------------------------------------------

void AnalyticsWrapper::OnProgressionStart(int levelNumber) { Progression(kStart, {"game", "level", Text(levelNumber)}); }
void AnalyticsWrapper::OnProgressionComplete(int levelNumber) {
  Progression(kComplete, {"game", "level", Text(levelNumber)});
}
void AnalyticsWrapper::OnProgressionFailScore(int levelNumber) {
  Progression(kFail, {"game", "level", Text(levelNumber)});
}
// The count goes before the level, the reverse of the parameters: level 8 with count 2 sends
// continuePage2, 2, 8.
void AnalyticsWrapper::PE_ResetClickCount(int level, int count) {
  Progression(kComplete, {"continuePage2", Text(count), Text(level)});
}
void AnalyticsWrapper::PE_UndoClick(int level) { Progression(kComplete, {"continuePage3", "Undo", Text(level)}); }
void AnalyticsWrapper::PE_ResetClick(int level) { Progression(kComplete, {"continuePage", "replay", Text(level)}); }
void AnalyticsWrapper::PE_SkipClick(int level) { Progression(kComplete, {"skip_get", "click", Text(level)}); }
// Both answers are reported and the middle string tells them apart: for level 4, true sends
// gold_get, rewardVideo, 4 and false sends gold_get, no, 4.
void AnalyticsWrapper::PE_GoldClick(int level, bool click) {
  Progression(kComplete, {"gold_get", click ? "rewardVideo" : "no", Text(level)});
}
void AnalyticsWrapper::PE_ParkClick(int level) { Progression(kComplete, {"park_get", "click", Text(level)}); }
void AnalyticsWrapper::PE_SkinRewardClick(bool b, int level) {
  Progression(kComplete, {"Skin_get", b ? "use" : "no", Text(level)});
}
void AnalyticsWrapper::PE_SKinRewardGet(int level) { Progression(kComplete, {"SkinGet_page", Text(level)}); }
void AnalyticsWrapper::PE_SuccessPageInterstitialOnClickNext(int level) {
  Progression(kComplete, {"ReplayPage", "carry", Text(level)});
}
void AnalyticsWrapper::PE_FailPageInterstitialOnClickRestart(int level) {
  Progression(kFail, {"ReplayPage2", "replay", Text(level)});
}
// The status is Fail for both answers; only the middle string holds the choice.
void AnalyticsWrapper::PE_VideoReviveClick(bool b, int level) {
  Progression(kFail, {"Continue_get", b ? "video" : "no", Text(level)});
}
void AnalyticsWrapper::PE_VideoRevive(int level) { Progression(kFail, {"ContinueGet_page", "life_video", Text(level)}); }
void AnalyticsWrapper::OnProgressionClickNextLevel(int levelNumber) {
  engine::Debug::Log("next level:" + Text(levelNumber));
  Progression(kComplete, {"resultPage", "next level", Text(levelNumber)});
}
// Shares its first string with PE_ResetClick, which sends Complete, so the status and the middle
// string separate the two.
void AnalyticsWrapper::PE_CoinReviveClick(bool b, int level) {
  Progression(kFail, {"continuePage", b ? "gold" : "no", Text(level)});
}
void AnalyticsWrapper::PE_CoinReive(int level) { Progression(kFail, {"continuePage", "life_get", Text(level)}); }
void AnalyticsWrapper::PE_DoubleCoinClick(bool b, int level) {
  Progression(kComplete, {"resultPage", b ? "rewardVideo" : "no", Text(level)});
}
void AnalyticsWrapper::PE_DoubleCoinGet(int level) { Progression(kComplete, {"rewardVideo_page", Text(level)}); }
void AnalyticsWrapper::PE_TreasureClick(bool b, int level) {
  Progression(kComplete, {"treasurePage", b ? "video" : "no", Text(level)});
}
void AnalyticsWrapper::PE_TreasureGet(int level) { Progression(kComplete, {"treasureGet_page", Text(level)}); }
void AnalyticsWrapper::PE_Skip(int level) { Progression(kComplete, {"skip_get", "videoAd", Text(level)}); }
void AnalyticsWrapper::PE_ReviveTimeClick(bool b, int level) {
  Progression(kFail, {"timePage", b ? "timevideo" : "no", Text(level)});
}
void AnalyticsWrapper::PE_ReviveTime(int level) { Progression(kFail, {"timevideo_Page", "time_video", Text(level)}); }
// Splits failures by cause: level 9 with a timeout sends continuePage3, time, 9, otherwise
// continuePage3, bomb, 9.
void AnalyticsWrapper::PE_ChallengeFail(int level, bool isTimeout) {
  Progression(kFail, {"continuePage3", isTimeout ? "time" : "bomb", Text(level)});
}

// ---- Resource events ----------------------------------------------------------------------------

void AnalyticsWrapper::RE_ShopBuySkin(int skinid, int cost) {
  Resource(ResourceFlow::Sink, "gold", static_cast<float>(cost), "skin", "skin_" + Text(skinid));
}
// The gains from here on have fixed amounts, such as 5 for time and 2 for keys, so a change to
// what the game grants has to be repeated here.
void AnalyticsWrapper::RE_VideoSkin() { Resource(ResourceFlow::Source, "skin", 1, "Skin_get", "videoAd"); }
void AnalyticsWrapper::RE_VideRevive() { Resource(ResourceFlow::Source, "life", 1, "Continue", "videoAd"); }
void AnalyticsWrapper::RE_TimeRevive() { Resource(ResourceFlow::Source, "time", 5, "continue", "videoAd"); }
void AnalyticsWrapper::RE_VideoDoubleCoin() { Resource(ResourceFlow::Source, "chance", 1, "bonus_coins", "videoAd"); }
void AnalyticsWrapper::RE_VideoTwoKey() { Resource(ResourceFlow::Source, "key", 2, "key_get", "videoAd"); }
void AnalyticsWrapper::RE_ShopVideoSkin() { Resource(ResourceFlow::Source, "skin", 1, "skin_get", "ramdom_video"); }
void AnalyticsWrapper::RE_CoinRevive() { Resource(ResourceFlow::Source, "life", 1, "continue", "gold"); }
void AnalyticsWrapper::RE_VideoSkip() { Resource(ResourceFlow::Source, "skip", 1, "skip_get", "videoAd"); }

// ---- Other operations -----------------------------------------------------------------------------

void AnalyticsWrapper::StartRewardTimer(const std::string& adid) {
  State().currentRewardedVideoPlacement = adid;
  Sdk().StartTimer(adid);
}

int64_t AnalyticsWrapper::StopRewardTimer(const std::string& adid) {
  // The timer is stopped before the name is cleared, because adid may refer to the very string
  // that currentRewardedVideoPlacement returns.
  const int64_t value = Sdk().StopTimer(adid);
  State().currentRewardedVideoPlacement.clear();
  return value;
}

// Maps to the SDK's own codes, which differ from the enum's values: Interstitial is 2 in the enum
// and 4 here, so a plain cast would report it as a rewarded video.
int AnalyticsWrapper::GetAnalyticsAdType(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return 6;
    case AdFormat::Interstitial: return 4;
    case AdFormat::RewardedVideo: return 2;
    default: return 0;  // BigBanner and the others: the SDK's "undefined"
  }
}
