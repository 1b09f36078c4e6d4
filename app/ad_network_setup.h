#pragma once
// The ad network simulator of a session, set from its settings in layers: the content's
// (Settings/AdNetwork.json), the profile's (<data folder>/ad_network.json), then a script's. A
// placement named in settings stands for its unit ids in the content's mediation parameter set
// (Settings/AdSdk).
#include <filesystem>
#include <string>

#include "platform/ads/ad_simulator_settings.h"
#include "platform/content/json_fwd.h"

namespace adsetup {

constexpr const char* kContentSettings = "Settings/AdNetwork.json";
constexpr const char* kProfileSettings = "ad_network.json";

// The unit ids a placement name of a kind stands for (none when the parameter set gives it none),
// or nullopt for a name that is no placement of that kind. With `giveUnits`, a placement without
// a unit is first given one in the parameter set, before the facade reads it.
engine::PlacementUnits ContentPlacementUnits(bool giveUnits);
// A placement name check alone (for scripts read before the content is open).
engine::PlacementUnits AnyPlacement();

// The content's and the profile's settings, and the data folder for the consent answer. False
// with `error` when the content's settings are wrong; the profile's are only warned about.
bool SetUpAdNetwork(const std::filesystem::path& dataDir, std::string& error);
// Lays settings a script has already had checked on the simulator's.
void ApplyAdSettings(const engine::Json& settings, bool giveUnits);
// Gives a unit to each placement the settings name that has none (before the main scene loads,
// for settings that a script lays on later).
void GiveUnitsToPlacementsIn(const engine::Json& settings);

}  // namespace adsetup
