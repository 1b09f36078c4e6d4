#pragma once
// Every analytics event of the game, one operation each, and the analytics SDK's remote values.
// The component starts the SDK when it is created (one per session: a second copy destroys
// itself); the event operations are static and send whether or not it has started, as the SDK
// accepts or drops events itself.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_instance.h"
#include "remote/ab_test.h"
#include "remote/ad_types.h"

class AnalyticsWrapper : public engine::Component {
 public:
  static inline engine::EngineInstance<AnalyticsWrapper> Instance;
  // Set once the SDK is started in this session.
  static bool Inited();

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // Never initialised: no A/B test runs in this game.
  ::ABTest ABTest;
  // The placement whose reward timer runs (empty: none).
  static const std::string& currentRewardedVideoPlacement();

  // ---- Remote values ----------------------------------------------------------------------------
  static int GetRemoteInt(const std::string& key, int defaultValue);
  static std::string GetRemoteString(const std::string& key, const std::string& defaultValue);
  static bool GetRemoteBool(const std::string& key, bool defaultValue);
  static bool Int2Bool(int i) { return i != 0; }
  static int Bool2Int(bool b) { return b ? 1 : 0; }

  static bool ShowAd();                 // "show_ad" (default 1) != 0
  static int InterstitialRuler();       // "in_ruler", 0
  static int InterstitialStartLevel();  // "in_startlv", 3
  static int InterstitialInterval();    // "in_interval", 25
  static int InterstitialLevel();       // "in_played", 1
  static int ParkingPopStartLevel();    // "parking_lv", 1
  static int DoubleRewardStartLevel();  // "d_rw_lv", 1
  static int InterstitialOrderRuler();  // "in_order", 0
  static bool IsShowUIBanner();         // "banner" (default 0) == 1
  static std::string ad_config();       // "ad_config", "a1,u,f1,a2,f2"
  static std::string ad_park();         // "ad_park", "a1,u,f1,a2,f2"
  static std::string ad_inter();        // "ad_inter", "a1,u,f1,a2,f2"

  // ---- Design events ----------------------------------------------------------------------------
  static void Ad_Interstitial_Trigger();
  static void Ad_Interstitial_Show_Succ();
  static void DE_Enter();
  static void DE_Shop();
  static void DE_PushEnter();
  static void DE_Sound();
  static void DE_Vibrate();
  static void DE_ShopRandom();
  static void DE_ShopSelect(int id);
  static void HomePageGamePageLevelRepeatDead(int level, int dead);
  static void OnUserEnterMainPageClickButtonDesignEvent();
  static void Ad_Banner_Req_Times();
  static void Ad_Inter_Req_Times();
  static void Ad_Reward_Req_Times();
  static void Ad_Banner_Loaded_Times(const std::string& advertiser);
  static void Ad_Banner_Show_Times(const std::string& advertiser);
  static void Ad_Banner_Click_Times(const std::string& advertiser);
  static void Ad_Inter_Loaded_Times(const std::string& advertiser);
  static void Ad_Inter_Show_Times(const std::string& advertiser);
  static void Ad_Inter_Click_Times(const std::string& advertiser);
  static void Ad_Inter_Show_Times(const std::string& advertiser, int level);
  static void Ad_Reward_Loaded_Times(const std::string& advertiser);
  static void Ad_Reward_Show_Times(const std::string& advertiser);
  static void Ad_Reward_Click_Times(const std::string& advertiser);

  // ---- Progression events -----------------------------------------------------------------------
  static void OnProgressionStart(int levelNumber);
  static void OnProgressionComplete(int levelNumber);
  static void OnProgressionFailScore(int levelNumber);
  static void PE_ResetClickCount(int level, int count);
  static void PE_UndoClick(int level);
  static void PE_ResetClick(int level);
  static void PE_SkipClick(int level);
  static void PE_GoldClick(int level, bool click);
  static void PE_ParkClick(int level);
  static void PE_SkinRewardClick(bool b, int level);
  static void PE_SKinRewardGet(int level);
  static void PE_SuccessPageInterstitialOnClickNext(int level);
  static void PE_FailPageInterstitialOnClickRestart(int level);
  static void PE_VideoReviveClick(bool b, int level);
  static void PE_VideoRevive(int level);
  static void OnProgressionClickNextLevel(int levelNumber);
  static void PE_CoinReviveClick(bool b, int level);
  static void PE_CoinReive(int level);
  static void PE_DoubleCoinClick(bool b, int level);
  static void PE_DoubleCoinGet(int level);
  static void PE_TreasureClick(bool b, int level);
  static void PE_TreasureGet(int level);
  static void PE_Skip(int level);
  static void PE_ReviveTimeClick(bool b, int level);
  static void PE_ReviveTime(int level);
  static void PE_ChallengeFail(int level, bool isTimeout);

  // ---- Resource events --------------------------------------------------------------------------
  static void RE_ShopBuySkin(int skinid, int cost);
  static void RE_VideoSkin();
  static void RE_VideRevive();
  static void RE_TimeRevive();
  static void RE_VideoDoubleCoin();
  static void RE_VideoTwoKey();
  static void RE_ShopVideoSkin();
  static void RE_CoinRevive();
  static void RE_VideoSkip();

  // ---- Other operations -------------------------------------------------------------------------
  static void StartRewardTimer(const std::string& adid);
  static int64_t StopRewardTimer(const std::string& adid);
  static bool getLatestAdError(const std::string& /*error*/, Advertiser /*ad*/) { return true; }
  static int GetAnalyticsAdType(AdFormat format);

 private:
  void onRemoteConfigsUpdate();
};
