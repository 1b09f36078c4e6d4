#pragma once
// The settings asset of advertising, remote configuration and the banner: a one-object template
// in the content ("Settings/ThirdPartAsset") whose root carries this component. The ads facade
// sets Instance from its reference when it is created. The constructor sets the values a new asset
// has (the four JSON defaults included).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_instance.h"
#include "remote/ad_types.h"

// One placement's unit ids.
struct AdPlacementId {
  AdPlacement Placement = AdPlacement::Banner;
  std::vector<std::string> UnitIds;
};

// An SDK's parameter set as content may record it.
struct AdSdkConfig {
  std::string appid;
  std::string appkey;
  std::vector<AdPlacementId> Units;
};

ENGINE_DECLARE_STRUCT(AdPlacementId);
ENGINE_DECLARE_STRUCT(AdSdkConfig);

class ThirdPartAsset : public engine::Component {
 public:
  static inline engine::EngineInstance<ThirdPartAsset> Instance;
  static constexpr const char* kAssetPath = "Settings/ThirdPartAsset";

  ThirdPartAsset();

  // Instance, or, while no facade has set one, the values a new asset has.
  static const ThirdPartAsset& Settings();

  std::vector<std::string> AdPlacementDefines;
  bool ShowAndroidToast = false;
  bool ShowDetailAdLog = false;
  bool EnableAds = true;
  std::vector<Advertiser> EditorDisabledAdvertisers;
  std::vector<Advertiser> ProductDisabledAdvertisers;
  std::vector<Advertiser> BannerDisabled;
  std::vector<Advertiser> InterstitialDisabled;
  std::vector<Advertiser> RewardedVideoDisabled;
  std::vector<AdPlacement> RewardedVideoRequireOrder;
  AdSdkConfig MediationAndroid;
  AdSdkConfig MediationIos;
  bool DebugLog = true;
  float BannerHeight = 50;
  float BannerTopMargin = 10;
  float BannerBottomMargin = 10;
  bool EnableRemoteConfig = true;
  bool EnableNewInterstitialRuler = false;
  std::string local_interstitial_ruler_str;
  int default_interstitial_start_level = 3;
  int default_interstitial_start_interval = 15;
  std::string local_banner_order_str;
  std::string local_interstitial_order_str;
  std::string local_rewarded_video_order_str;
  std::string default_config = "a1,a2,f1,f2,u";

  float BannerAreaHeight() const { return BannerHeight + BannerTopMargin + BannerBottomMargin; }
};
