#pragma once
// Remote configuration: per-country JSON documents for the ad orders and the interstitial ruler
// table, read from the remote-configuration service with the settings asset's texts as local
// defaults, so the game runs unchanged with no network. Its state belongs to the game session.
#include <map>
#include <string>

#include "platform/services/remote_config_service.h"
#include "remote/ad_types.h"

class RemoteConfigWrapper {
 public:
  static constexpr const char* local = "local";
  static constexpr const char* ad_banner = "ad_banner";
  static constexpr const char* ad_inter = "ad_inter";
  static constexpr const char* ad_config = "ad_config";
  static constexpr const char* ad_inter_country = "ad_inter_country";
  // Placement to remote key; placements not listed use ad_config.
  static const std::map<AdPlacement, std::string>& ad_config_keys();

  // Starts the service (dependency check, defaults, one fetch); called once by the ads facade.
  static void Init();
  // True once the defaults are registered with the service.
  static bool isServiceInitialized();
  // The result of the service's dependency check (unavailable, other reason, until it reports).
  static engine::DependencyStatus dependencyStatus();

  // The device's country code, or "unknown"; not lower-cased.
  static std::string GetISOCode();
  static std::string GetBannerOrder();
  static std::string GetInterstitialOrder();
  static std::string GetRewardedVideoOrder(AdPlacement placement);
  // "ad_banner" for Banner, "ad_inter" for Interstitial, "ad_config" for every other placement.
  static std::string GetRemoteConfigKey(AdPlacement placement);
  // The start level and interval (seconds) of the ruler table that applies to the device's country.
  static void GetInterstitialRuler(int& startLevel, int& interval);

 private:
  static void InitializeService();
  static void FetchDataAsync();
  static void FetchComplete(engine::FetchTaskState fetchTask);
  static std::string GetConfigStr(const std::string& text, AdPlacement placement);
  static void ConfigGetEvent(bool remote, AdPlacement placement);
  // The service's value of key once it is initialised, else the settings asset's local text.
  static std::string DocumentText(const std::string& key, const std::string& localText);
};
