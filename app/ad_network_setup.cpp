/*
 * Lays ad settings on the simulator and turns the placement names in them into unit ids. The
 * parser calls back into a PlacementUnits function for names: nullopt rejects the name, while an
 * empty list accepts it without units. SetUpAdNetwork applies the content's layer before the
 * profile's, and ApplyAdSettings adds a script's. With giveUnits set, resolving a name can also
 * change the loaded parameter set, which is shared state.
 */
#include "app/ad_network_setup.h"

#include <fstream>
#include <sstream>

#include "ads/ad_sdk_settings.h"
#include "platform/ads/ad_network_simulator.h"
#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace adsetup {
namespace {

constexpr const char* kParameterSet = "Settings/AdSdk";

// Looks the name up in the AdPlacement enum, then derives the kind the way MakeMediationUnit
// chooses a unit, so the two mappings must stay in step. A known placement asked for under another
// kind gives nullopt, just as an unknown name does.
std::optional<AdPlacement> PlacementOfKind(engine::AdKind kind, const std::string& name) {
  const std::optional<int> value = engine::EnumTraits<AdPlacement>::Info().ValueOf(name);
  if (!value) return std::nullopt;
  const auto placement = static_cast<AdPlacement>(*value);
  const engine::AdKind placementKind = placement == AdPlacement::Banner         ? engine::AdKind::Banner
                                       : placement == AdPlacement::Interstitial ? engine::AdKind::Interstitial
                                                                                : engine::AdKind::RewardedVideo;
  if (placementKind != kind) return std::nullopt;
  return placement;
}

// A unit id of the parameter set's form for a placement that the shipped set leaves without one.
std::string GivenUnitId(AdPlacement placement) {
  // The mask keeps the index within the 16 digits: value 10 ends in "a", and so would value 26, so
  // ids differ only among placements whose low four bits differ.
  return "bffffffffffff" + std::string(1, "0123456789abcdef"[static_cast<int>(placement) & 15]);
}

// Null when the template does not load or lacks the component; callers then treat the placement as
// having no units.
AdSdkSettings* ParameterSet() {
  engine::GameObject* root = engine::AssetStore::Current().LoadTemplate(kParameterSet);
  return root ? root->GetComponent<AdSdkSettings>() : nullptr;
}

std::optional<engine::AdSimulatorSettings> ParseSettingsFile(const std::string& text, std::string& problem);

}  // namespace

engine::PlacementUnits AnyPlacement() {
  return [](engine::AdKind kind, const std::string& name) -> std::optional<std::vector<std::string>> {
    if (!PlacementOfKind(kind, name)) return std::nullopt;
    return std::vector<std::string>{};
  };
}

engine::PlacementUnits ContentPlacementUnits(bool giveUnits) {
  return [giveUnits](engine::AdKind kind, const std::string& name) -> std::optional<std::vector<std::string>> {
    const std::optional<AdPlacement> placement = PlacementOfKind(kind, name);
    if (!placement) return std::nullopt;
    AdSdkSettings* set = ParameterSet();
    if (!set) return std::vector<std::string>{};
    // A reference into the loaded template, not a copy, so a unit added below is there for later
    // readers of the set.
    std::vector<AdPlacementId>& units = set->Mediation.Units;
    for (const AdPlacementId& p : units)
      if (p.Placement == *placement && !p.UnitIds.empty()) return p.UnitIds;
    if (!giveUnits) return std::vector<std::string>{};
    AdPlacementId given;
    given.Placement = *placement;
    given.UnitIds = {GivenUnitId(*placement)};
    // What is left for this placement has no ids, or the loop above would have returned; dropping
    // it leaves the new entry as the only one.
    std::erase_if(units, [&](const AdPlacementId& p) { return p.Placement == *placement; });
    units.push_back(given);
    return given.UnitIds;
  };
}

namespace {

// Passes false for giveUnits, so reading a settings file never alters the parameter set.
std::optional<engine::AdSimulatorSettings> ParseSettingsFile(const std::string& text, std::string& problem) {
  const std::optional<engine::Json> doc = engine::ParseJson(text, &problem);
  return doc ? engine::ParseAdSimulatorSettings(*doc, ContentPlacementUnits(false), problem) : std::nullopt;
}

}  // namespace

bool SetUpAdNetwork(const std::filesystem::path& dataDir, std::string& error) {
  engine::AdNetworkSimulator* sim = engine::AdNetworkSimulator::Installed();
  // Without a simulator there is nothing to set, which counts as success.
  if (!sim) return true;
  if (!dataDir.empty()) sim->SetDataFolder(dataDir);
  if (const auto text = engine::AssetStore::Current().LoadText(kContentSettings)) {
    std::string problem;
    const auto settings = ParseSettingsFile(text->text, problem);
    if (!settings) {
      error = std::string(kContentSettings) + ": " + problem;
      return false;
    }
    sim->ApplySettings(*settings);
  }
  const std::filesystem::path profile = dataDir / kProfileSettings;
  std::ifstream in(profile, std::ios::binary);
  // The profile's file is optional: one that cannot be opened leaves the content's settings in
  // force.
  if (!in) return true;
  std::ostringstream text;
  text << in.rdbuf();
  std::string problem;
  const auto settings = ParseSettingsFile(text.str(), problem);
  if (!settings) {
    engine::Debug::LogWarning(profile.string() + ": " + problem + " (the file is left out)");
    return true;
  }
  sim->ApplySettings(*settings);
  return true;
}

void ApplyAdSettings(const engine::Json& doc, bool giveUnits) {
  std::string error;
  // Parsed before the simulator is looked for, so with giveUnits the parameter set can gain units
  // even when none is installed.
  const auto settings = engine::ParseAdSimulatorSettings(doc, ContentPlacementUnits(giveUnits), error);
  if (!settings) {
    engine::Debug::LogError("ad settings left out: " + error);
    return;
  }
  if (engine::AdNetworkSimulator* sim = engine::AdNetworkSimulator::Installed()) sim->ApplySettings(*settings);
}

void GiveUnitsToPlacementsIn(const engine::Json& settings) {
  std::string ignored;
  // Run for its side effect on the parameter set; the parsed settings and any problem are dropped.
  engine::ParseAdSimulatorSettings(settings, ContentPlacementUnits(true), ignored);
}

}  // namespace adsetup
