#pragma once
// What the ad network simulator does, per ad kind and per unit: whether an ad fills, how long it
// takes to load, how a show ends and how long it stays up, and whether its ending notification is
// repeated. Settings come in layers (the content's settings file, the profile's, a script's, its
// steps); each layer sets only what it names and the later one wins.
//
// JSON form (every member optional):
//   {"init": "success" | "fail", "initSeconds": 0, "region": "outsideEU" | "EU" | "unknown",
//    "desktop": {"videoSeconds": 5, "closeDelaySeconds": 2},
//    "banner":       {"ready": true, "loadSeconds": 0, "outcome": "shown" | "failed", "showSeconds": 0,
//                     "duplicate": false, "<placement>": {...the same members...}},
//    "interstitial": {... as banner ...},
//    "rewarded":     {... as banner, with "outcome": "rewarded" | "closedEarly" | "failed" ...}}
// A member inside a kind that is not one of the five names a placement; the caller says which
// unit ids that placement has.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/mediation_sdk.h"
#include "platform/content/json_fwd.h"

namespace engine {

enum class AdOutcome : int { Rewarded, ClosedEarly, Shown, Failed };

// One layer's settings for a kind or a unit; unset members leave the layers below in force.
struct AdBehaviour {
  std::optional<bool> ready;
  std::optional<double> loadSeconds;
  std::optional<AdOutcome> outcome;
  std::optional<double> showSeconds;
  std::optional<bool> duplicate;

  void Apply(const AdBehaviour& over);
};

// Every member decided: the defaults (filled, instant, shown or rewarded), then the kind's
// settings, then the unit's.
struct ResolvedAdBehaviour {
  bool ready = true;
  double loadSeconds = 0;
  AdOutcome outcome = AdOutcome::Shown;
  double showSeconds = 0;
  bool duplicate = false;
};

struct AdSimulatorSettings {
  std::optional<bool> initSucceeds;
  std::optional<double> initSeconds;
  std::optional<int> region;  // a MediationSdk::kLocation... value
  // The desktop cards: a rewarded video's countdown, and how long an interstitial keeps its close
  // button back.
  std::optional<double> videoSeconds;
  std::optional<double> closeDelaySeconds;
  std::array<AdBehaviour, kAdKindCount> kinds;
  std::map<std::string, AdBehaviour> units;  // by unit id

  void Apply(const AdSimulatorSettings& over);
  ResolvedAdBehaviour Resolve(AdKind kind, const std::string& unitId) const;
  bool InitSucceeds() const { return initSucceeds.value_or(true); }
  double InitSeconds() const { return initSeconds.value_or(0); }
  int Region() const { return region.value_or(MediationSdk::kLocationOutOfEU); }
  double VideoSeconds() const { return videoSeconds.value_or(5); }
  double CloseDelaySeconds() const { return closeDelaySeconds.value_or(2); }
};

// The unit ids of a placement named inside a kind's settings, or nullopt when no placement of
// that kind has the name.
using PlacementUnits = std::function<std::optional<std::vector<std::string>>(AdKind kind, const std::string& name)>;

// The settings of a JSON document, or nullopt with `error` naming the member at fault as the
// engine's readers do (member "rewarded.SkipReward.outcome": expected ..., got ...), its path
// starting at `where` when the document is a member of another ("ads.rewarded...").
std::optional<AdSimulatorSettings> ParseAdSimulatorSettings(const Json& doc, const PlacementUnits& placementUnits,
                                                            std::string& error, const std::string& where = {});

}  // namespace engine
