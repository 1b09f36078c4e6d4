/*
 * Binds the settings to their content names, fills in the JSON texts of a new asset and chooses
 * which settings object readers see. RemoteConfigWrapper takes these texts both as the service's
 * defaults and as its own source before the service is ready, so they must keep the form its
 * parsers expect.
 */
#include "remote/third_part_asset.h"

#include "framework/game.h"

ENGINE_DEFINE_STRUCT(AdPlacementId, "AdPlacementId") {
  // The string is the name the content uses and may differ from the member's, as here.
  t.Field("AdPlacement", &AdPlacementId::Placement);
  t.Field("UnitIds", &AdPlacementId::UnitIds);
}

ENGINE_DEFINE_STRUCT(AdSdkConfig, "AdSdkConfig") {
  t.Field("appid", &AdSdkConfig::appid);
  t.Field("appkey", &AdSdkConfig::appkey);
  t.Field("Units", &AdSdkConfig::Units);
}

ENGINE_COMPONENT(ThirdPartAsset, "ThirdPartAsset") {
  t.Field("AdPlacementDefines", &ThirdPartAsset::AdPlacementDefines);
  t.Field("ShowAndroidToast", &ThirdPartAsset::ShowAndroidToast);
  t.Field("ShowDetailAdLog", &ThirdPartAsset::ShowDetailAdLog);
  t.Field("EnableAds", &ThirdPartAsset::EnableAds);
  t.Field("EditorDisabledAdvertisers", &ThirdPartAsset::EditorDisabledAdvertisers);
  t.Field("ProductDisabledAdvertisers", &ThirdPartAsset::ProductDisabledAdvertisers);
  t.Field("BannerDisabled", &ThirdPartAsset::BannerDisabled);
  t.Field("InterstitialDisabled", &ThirdPartAsset::InterstitialDisabled);
  t.Field("RewardedVideoDisabled", &ThirdPartAsset::RewardedVideoDisabled);
  t.Field("RewardedVideoRequireOrder", &ThirdPartAsset::RewardedVideoRequireOrder);
  t.Field("MediationAndroid", &ThirdPartAsset::MediationAndroid);
  t.Field("MediationIos", &ThirdPartAsset::MediationIos);
  t.Field("DebugLog", &ThirdPartAsset::DebugLog);
  t.Field("BannerHeight", &ThirdPartAsset::BannerHeight);
  t.Field("BannerTopMargin", &ThirdPartAsset::BannerTopMargin);
  t.Field("BannerBottomMargin", &ThirdPartAsset::BannerBottomMargin);
  t.Field("EnableRemoteConfig", &ThirdPartAsset::EnableRemoteConfig);
  t.Field("EnableNewInterstitialRuler", &ThirdPartAsset::EnableNewInterstitialRuler);
  t.Field("local_interstitial_ruler_str", &ThirdPartAsset::local_interstitial_ruler_str);
  t.Field("default_interstitial_start_level", &ThirdPartAsset::default_interstitial_start_level);
  t.Field("default_interstitial_start_interval", &ThirdPartAsset::default_interstitial_start_interval);
  t.Field("local_banner_order_str", &ThirdPartAsset::local_banner_order_str);
  t.Field("local_interstitial_order_str", &ThirdPartAsset::local_interstitial_order_str);
  t.Field("local_rewarded_video_order_str", &ThirdPartAsset::local_rewarded_video_order_str);
  t.Field("default_config", &ThirdPartAsset::default_config);
}

namespace {

// The values a new asset has, for the session's readers while no facade has set Instance.
struct NewAssetValues {
  ThirdPartAsset values;
};

}  // namespace

// The documents are written with CR LF line breaks, two-space indentation and spaces after the
// keys that line the values up, as content authors keep them.
ThirdPartAsset::ThirdPartAsset() {
  // "3|15" means start level 3 and interval 15, the same as the two numeric defaults in the
  // header. "local" must hold a list, even an empty one: GetInterstitialRuler stops at any other
  // value and then ignores the "default" entry.
  local_interstitial_ruler_str =
      "{\r\n"
      "  \"3|15\": [\"default\"],\r\n"
      "  \"local\": []\r\n"
      "}";
  // Each order text needs "default" for countries it does not name: here "cn" has no member and
  // gets "a1,a2,f1,f2,u". GetConfigStr tests for "local" to tell a built-in text from a remote
  // one.
  local_banner_order_str =
      "{\r\n"
      "  \"default\": \"a1,a2,f1,f2,u\",\r\n"
      "  \"tr\":      \"a1,a2,f1,f2,u\",\r\n"
      "  \"br\":      \"a1,a2,f1,f2,u\",\r\n"
      "  \"us\":      \"a2,a1,f1,f2,u\",\r\n"
      "  \"local\":   \"\"\r\n"
      "}";
  local_interstitial_order_str =
      "{\r\n"
      "  \"default\": \"a2,a1,f1,f2,u\",\r\n"
      "  \"tr\":      \"f2,f1,u,a1,a2\",\r\n"
      "  \"br\":      \"a2,a1,u,f2,f1\",\r\n"
      "  \"cn\":      \"u,f2,a1,a2,f1\",\r\n"
      "  \"local\":   \"\"\r\n"
      "}";
  // The "tr" and "br" orders here are longer than the default, adding a3 and f3 at the end.
  local_rewarded_video_order_str =
      "{\r\n"
      "  \"default\": \"f2,u,f1,a1,a2\",\r\n"
      "  \"tr\":      \"f2,u,f1,a1,a2,a3,f3\",\r\n"
      "  \"br\":      \"f2,u,f1,a1,a2,a3,f3\",\r\n"
      "  \"cn\":      \"u,f2,a1,a2,f1\",\r\n"
      "  \"local\":   \"\"\r\n"
      "}";
}

// The choice is made on each call. A reference taken before Instance is set goes on showing the
// new-asset values, so fetch the settings again rather than keep it.
const ThirdPartAsset& ThirdPartAsset::Settings() {
  if (const ThirdPartAsset* asset = Instance.Get()) return *asset;
  return GGame::Game::Get<NewAssetValues>().values;
}
