/*
 * Starts the remote-configuration service and turns its JSON documents into an ad order or an
 * interstitial ruler for the device's country. Init sets off a chain of callbacks (dependency
 * check, defaults, fetch, activation), and isServiceInitialized turns true between the defaults
 * and the fetch. Until then the order getters read the settings asset's texts and the ruler getter
 * its two default numbers, so an answer exists before the service is up. The order getters share
 * one path: DocumentText picks the text and GetConfigStr picks the country's member. Results are
 * not cached, so a later call can see newly activated values.
 */
#include "remote/remote_config_wrapper.h"

#include "framework/game.h"
#include "platform/content/json.h"
#include "platform/core/strings.h"
#include "platform/services/services.h"
#include "remote/logger.h"
#include "remote/third_part_asset.h"

using engine::DependencyStatus;
using engine::FetchFailureReason;
using engine::FetchTaskState;
using engine::Json;
using engine::LastFetchStatus;
using engine::Services;

namespace {

// The wrapper's static state, owned by the game session.
struct RemoteConfigState {
  bool isServiceInitialized = false;
  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
};

RemoteConfigState& State() { return GGame::Game::Get<RemoteConfigState>(); }

// The element of a ruler's country list as text (countries are strings; anything else is compared
// by its JSON text, which names no country).
std::string ElementText(const Json& element) {
  return element.is_string() ? element.get<std::string>() : element.dump();
}

}  // namespace

const std::map<AdPlacement, std::string>& RemoteConfigWrapper::ad_config_keys() {
  static const std::map<AdPlacement, std::string> keys = {{AdPlacement::Banner, ad_banner},
                                                          {AdPlacement::Interstitial, ad_inter}};
  return keys;
}

bool RemoteConfigWrapper::isServiceInitialized() { return State().isServiceInitialized; }
DependencyStatus RemoteConfigWrapper::dependencyStatus() { return State().dependencyStatus; }

// ---- Start-up ---------------------------------------------------------------------------------

void RemoteConfigWrapper::Init() {
  // With the setting off nothing is started, so isServiceInitialized stays false and the getters
  // keep to the local values.
  if (!ThirdPartAsset::Settings().EnableRemoteConfig) return;
  Services::RemoteConfig().CheckDependencies([](DependencyStatus status) {
    State().dependencyStatus = status;
    // Any status but Available ends the chain here, which leaves the getters on the local values
    // as well.
    if (status == DependencyStatus::Available) {
      InitializeService();
    } else {
      Logger::LogError(std::string("Could not resolve all RemoteConfig dependencies: ") +
                       engine::DependencyStatusName(status));
    }
  });
}

void RemoteConfigWrapper::InitializeService() {
  const ThirdPartAsset& settings = ThirdPartAsset::Settings();
  // The keys are the ones the getters ask for later, so each document has a local text behind it
  // even if no fetch succeeds.
  std::map<std::string, std::string> defaults = {{ad_banner, settings.local_banner_order_str},
                                                 {ad_inter, settings.local_interstitial_order_str},
                                                 {ad_config, settings.local_rewarded_video_order_str},
                                                 {ad_inter_country, settings.local_interstitial_ruler_str}};
  for (const auto& [placement, key] : ad_config_keys())
    if (key != ad_banner && key != ad_inter && key != ad_config) defaults[key] = settings.local_rewarded_video_order_str;
  engine::RemoteConfigService& service = Services::RemoteConfig();
  service.SetDefaults(std::move(defaults), [] {
    Logger::Log("RemoteConfig configured and ready!");
    // Set before the fetch is started: the defaults are enough for the getters to read from the
    // service, whatever becomes of the fetch.
    State().isServiceInitialized = true;
    FetchDataAsync();
  });
  service.LogEvent("[qv]init ads");
}

void RemoteConfigWrapper::FetchDataAsync() {
  Logger::Log("Fetching data...");
  Services::RemoteConfig().Fetch(0, FetchComplete);
}

void RemoteConfigWrapper::FetchComplete(FetchTaskState fetchTask) {
  // The task state is only logged; what happens next depends on the status in the service's own
  // info.
  switch (fetchTask) {
    case FetchTaskState::Canceled: Logger::Log("Fetch canceled."); break;
    case FetchTaskState::Faulted: Logger::Log("Fetch encountered an error."); break;
    case FetchTaskState::Completed: Logger::Log("Fetch completed successfully!"); break;
  }
  engine::RemoteConfigService& service = Services::RemoteConfig();
  const engine::ConfigInfo info = service.Info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
      // Activation is requested only after a successful fetch; under the other statuses this code
      // leaves the service's values as they were.
      service.Activate({});
      Logger::Log("Remote data loaded and ready (last fetch time " + engine::FormatLocalTime(info.fetchTime) + ").");
      break;
    case LastFetchStatus::Pending: Logger::Log("Latest Fetch call still pending."); break;
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled) {
        Logger::Log("Fetch throttled until " + engine::FormatLocalTime(info.throttledEndTime));
      } else if (info.lastFetchFailureReason == FetchFailureReason::Error) {
        Logger::Log("Fetch failed for unknown reason");
      }
      break;
    case LastFetchStatus::None: break;
  }
}

// ---- Country and orders -----------------------------------------------------------------------

std::string RemoteConfigWrapper::GetISOCode() {
  const std::optional<engine::Locale>& locale = Services::DeviceLocale();
  std::string country;
  if (locale) {
    Logger::Log("Android lang: " + locale->language + "_" + locale->country);
    country = locale->country;
  } else {
    Logger::Log("locale null");
  }
  // A missing locale and a blank country both give "unknown", so a document without a member of
  // that name falls to its "default".
  return engine::IsBlank(country) ? "unknown" : country;
}

std::string RemoteConfigWrapper::GetRemoteConfigKey(AdPlacement placement) {
  const auto it = ad_config_keys().find(placement);
  return it != ad_config_keys().end() ? it->second : ad_config;
}

std::string RemoteConfigWrapper::DocumentText(const std::string& key, const std::string& localText) {
  // The switch is made on each call, so an order read before start-up ends and one read after it
  // may come from different documents.
  return isServiceInitialized() ? Services::RemoteConfig().GetString(key) : localText;
}

std::string RemoteConfigWrapper::GetBannerOrder() {
  return GetConfigStr(DocumentText(ad_banner, ThirdPartAsset::Settings().local_banner_order_str), AdPlacement::Banner);
}

std::string RemoteConfigWrapper::GetInterstitialOrder() {
  return GetConfigStr(DocumentText(ad_inter, ThirdPartAsset::Settings().local_interstitial_order_str),
                      AdPlacement::Interstitial);
}

std::string RemoteConfigWrapper::GetRewardedVideoOrder(AdPlacement placement) {
  // A placement outside ad_config_keys reads "ad_config", the key under which InitializeService
  // registers this same local text.
  return GetConfigStr(DocumentText(GetRemoteConfigKey(placement), ThirdPartAsset::Settings().local_rewarded_video_order_str),
                      placement);
}

// Picks the order for the device's country, then the document's "default" member, then the
// settings' default_config. With the built-in banner text, country "US" becomes "us" and gives
// "a2,a1,f1,f2,u", while "DE" has no member and gives the default "a1,a2,f1,f2,u".
std::string RemoteConfigWrapper::GetConfigStr(const std::string& text, AdPlacement placement) {
  // Members are matched exactly, so the documents must name countries in lower case.
  const std::string country = engine::ToLower(GetISOCode());
  Logger::Log("country: " + country);
  const std::string& fallback = ThirdPartAsset::Settings().default_config;
  std::string error;
  const std::optional<Json> doc = engine::ParseJson(text, &error);
  // Text such as a bare list parses without an error, so the message for it is made here.
  if (doc && !doc->is_object()) error = "expected a JSON object of country to order, found " + doc->dump();
  if (!doc || !doc->is_object()) {
    Logger::LogError("GetConfigStr: " + error);
    ConfigGetEvent(false, placement);
    return fallback;
  }
  // The built-in texts carry a "local" member as a marker. Its presence alone, not its value,
  // makes the document count as local.
  ConfigGetEvent(!doc->contains(local), placement);
  // A country match points into the string country, which must therefore stay unchanged while
  // chosen is in use.
  const char* chosen = doc->contains(country) ? country.c_str() : doc->contains("default") ? "default" : nullptr;
  if (!chosen) {
    ConfigGetEvent(false, placement);
    return fallback;
  }
  // The const lookup needs an existing key, which the contains tests above ensure.
  const Json& member = (*doc)[chosen];
  if (!member.is_string()) {
    Logger::LogError(std::string("GetConfigStr: the member \"") + chosen + "\" is not a string: " + member.dump());
    ConfigGetEvent(false, placement);
    return fallback;
  }
  return member.get<std::string>();
}

void RemoteConfigWrapper::ConfigGetEvent(bool remote, AdPlacement /*placement*/) {
  // The service gets the event only once it is initialised; the log line below is written in
  // either case.
  if (isServiceInitialized()) Services::RemoteConfig().LogEvent(remote ? "remote ad config" : "local ad config");
  Logger::Log(remote ? "got remote config" : "got local config");
}

// ---- Interstitial ruler -----------------------------------------------------------------------

void RemoteConfigWrapper::GetInterstitialRuler(int& startLevel, int& interval) {
  const ThirdPartAsset& settings = ThirdPartAsset::Settings();
  // Sets both outputs together. Each early return calls it first, so the caller never gets one
  // value from the table and one from the defaults.
  auto useDefaults = [&] {
    startLevel = settings.default_interstitial_start_level;
    interval = settings.default_interstitial_start_interval;
  };
  if (!isServiceInitialized()) {
    useDefaults();
    Logger::Log("RemoteConfig is not initialized: the interstitial ruler uses its defaults");
    return;
  }
  const std::string text = Services::RemoteConfig().GetString(ad_inter_country);
  const std::string country = engine::ToLower(GetISOCode());
  Logger::Log("country: " + country);

  // The last member naming the country wins, and the last naming "default" is the fallback.
  std::string chosen, byDefault;
  bool readWhole = false;
  std::string error;
  const std::optional<Json> doc = engine::ParseJson(text, &error);
  if (doc && !doc->is_object()) error = "expected a JSON object of ruler to country list, found " + doc->dump();
  if (doc && doc->is_object()) {
    readWhole = true;
    for (const auto& [ruler, countries] : doc->items()) {
      if (!countries.is_array()) {
        error = "the ruler \"" + ruler + "\" has no list of countries: " + countries.dump();
        // One ruler without a list ends the reading, so rulers after it are not looked at.
        readWhole = false;
        break;
      }
      for (const Json& element : countries) {
        const std::string code = ElementText(element);
        // The whole table is walked without stopping at a match, which is what lets a later member
        // replace an earlier one.
        if (code == country) {
          chosen = ruler;
        } else if (code == "default") {
          byDefault = ruler;
        }
      }
    }
  }
  if (!readWhole) Logger::LogError("GetInterstitialRuler: " + error);
  // A table that could not be read whole keeps a country match found before the fault, but not
  // its default.
  if (engine::IsBlank(chosen) && readWhole) chosen = byDefault;
  if (engine::IsBlank(chosen)) {
    useDefaults();
    Logger::Log("ruler:null");
    return;
  }
  // The view refers to the text of chosen, which must not change while ruler is in use.
  const std::string_view ruler = engine::Trim(chosen);
  const size_t bar = ruler.find('|');
  const std::optional<int> start = engine::ParseDecimalInt(ruler.substr(0, bar));
  // The second number ends at the next bar or at the end of the text. "3|15|9" has bars at 1 and
  // 4, so 4 - 1 - 1 = 2 characters are taken, "15"; for "3|15" the count is very large and substr
  // cuts it to what is left.
  const std::optional<int> seconds =
      bar == std::string_view::npos ? std::nullopt
                                    : engine::ParseDecimalInt(ruler.substr(bar + 1, ruler.find('|', bar + 1) - bar - 1));
  // Both numbers must parse before either output is written.
  if (bar == std::string_view::npos || !start || !seconds) {
    useDefaults();
    Logger::LogError("GetInterstitialRuler: the ruler \"" + std::string(ruler) + "\" " +
                     (bar == std::string_view::npos ? "has no \"|\": index out of range"
                                                    : "is not two whole numbers separated by \"|\""));
    return;
  }
  startLevel = *start;
  interval = *seconds;
}
