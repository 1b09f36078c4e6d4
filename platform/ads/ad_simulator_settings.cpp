/*
 * Turns the ad simulator's JSON settings into a layer of optional values, lays layers over one
 * another and resolves them to plain values. ParseAdSimulatorSettings checks the members through
 * Reader, which puts the first problem into the caller's error string, and the parse ends there.
 * Members a document leaves out stay unset, so Apply can merge a later layer without wiping an
 * earlier one; defaults come in only when values are read out. Placement names live only during
 * parsing, where they are replaced by unit ids.
 */
#include "platform/ads/ad_simulator_settings.h"

#include <cmath>

#include "platform/content/field_json.h"
#include "platform/content/json.h"

namespace engine {
namespace {

// An unset `over` leaves `base` alone, so a layer can change a value set below it but cannot clear
// it back to unset.
template <class T>
void Override(std::optional<T>& base, const std::optional<T>& over) {
  if (over) base = over;
}

// The checks return true when the value is good; otherwise they fill `error`, return false and
// leave the output unset or as it was. The string belongs to the caller and must outlive the
// Reader.
struct Reader {
  std::string& error;

  // As the engine's readers word it: member "where": expected ..., got what was found.
  bool Fail(const std::string& where, const std::string& expected, const Json& got) {
    return Fail(where, expected + ", got " + JsonKindName(got));
  }
  bool Fail(const std::string& where, const std::string& problem) {
    error = MemberError(where, problem);
    return false;
  }
  bool Seconds(const Json& v, const std::string& where, std::optional<double>& out, bool allowZero = true) {
    // NaN compares false with everything, so without the isfinite test it would pass as a
    // duration.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || (!allowZero && v.get<double>() == 0))
      return Fail(where, allowZero ? "expected seconds (0 or more)" : "expected seconds (more than 0)", v);
    out = v.get<double>();
    return true;
  }
  bool Flag(const Json& v, const std::string& where, std::optional<bool>& out) {
    if (!v.is_boolean()) return Fail(where, "expected true or false", v);
    out = v.get<bool>();
    return true;
  }
  bool Outcome(const Json& v, const std::string& where, AdKind kind, std::optional<AdOutcome>& out) {
    const std::string text = v.is_string() ? v.get<std::string>() : "";
    // The allowed words depend on the kind although they share one enum: "shown" is an error for a
    // rewarded video, and "rewarded" for a banner.
    if (kind == AdKind::RewardedVideo) {
      if (text == "rewarded") out = AdOutcome::Rewarded;
      else if (text == "closedEarly") out = AdOutcome::ClosedEarly;
      else if (text == "failed") out = AdOutcome::Failed;
      else return Fail(where, "expected \"rewarded\", \"closedEarly\" or \"failed\"", v);
    } else {
      if (text == "shown") out = AdOutcome::Shown;
      else if (text == "failed") out = AdOutcome::Failed;
      else return Fail(where, "expected \"shown\" or \"failed\"", v);
    }
    return true;
  }
  // One member of a behaviour; false without an error when the name is not one of them.
  bool Member(const std::string& key, const Json& v, const std::string& where, AdKind kind, AdBehaviour& b,
              bool& known) {
    known = true;
    if (key == "ready") return Flag(v, where, b.ready);
    if (key == "loadSeconds") return Seconds(v, where, b.loadSeconds);
    if (key == "outcome") return Outcome(v, where, kind, b.outcome);
    if (key == "showSeconds") return Seconds(v, where, b.showSeconds);
    if (key == "duplicate") return Flag(v, where, b.duplicate);
    // The name is unknown here but may be a placement, which only the caller can decide, so this
    // is no failure yet. A false return means that `error` is already filled.
    known = false;
    return true;
  }
  bool Kind(const Json& v, const std::string& where, AdKind kind, const PlacementUnits& placementUnits,
            AdSimulatorSettings& s) {
    if (!v.is_object()) return Fail(where, "expected an object", v);
    for (const auto& [key, value] : v.items()) {
      const std::string at = where + "." + key;
      bool known = false;
      // Setting names are tried before placements, so a placement called "ready", say, could not
      // be addressed in a settings document.
      if (!Member(key, value, at, kind, s.kinds[static_cast<int>(kind)], known)) return false;
      if (known) continue;
      // Without a lookup callback, every name that is not a setting is reported as an error.
      const std::optional<std::vector<std::string>> units = placementUnits ? placementUnits(kind, key) : std::nullopt;
      if (!units) return Fail(at, std::string("no such setting, nor a placement of the ") + AdKindName(kind) + " kind");
      if (!value.is_object()) return Fail(at, "expected an object", value);
      AdBehaviour placement;
      for (const auto& [name, setting] : value.items()) {
        bool settingKnown = false;
        if (!Member(name, setting, at + "." + name, kind, placement, settingKnown)) return false;
        // Placements do not nest: inside one, only the behaviour settings themselves are accepted.
        if (!settingKnown) return Fail(at + "." + name, "no such setting");
      }
      // Merges rather than assigns, since two placements may share a unit. If one sets ready and
      // the other loadSeconds, the unit gets both; where both set the same member, the one visited
      // later wins.
      for (const std::string& unit : *units) s.units[unit].Apply(placement);
    }
    return true;
  }
};

}  // namespace

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::RewardedVideo: return "rewarded";
  }
  // Reached only by a value outside the enum.
  return "?";
}

void AdBehaviour::Apply(const AdBehaviour& over) {
  Override(ready, over.ready);
  Override(loadSeconds, over.loadSeconds);
  Override(outcome, over.outcome);
  Override(showSeconds, over.showSeconds);
  Override(duplicate, over.duplicate);
}

void AdSimulatorSettings::Apply(const AdSimulatorSettings& over) {
  Override(initSucceeds, over.initSucceeds);
  Override(initSeconds, over.initSeconds);
  Override(region, over.region);
  Override(videoSeconds, over.videoSeconds);
  Override(closeDelaySeconds, over.closeDelaySeconds);
  for (int k = 0; k < kAdKindCount; ++k) kinds[k].Apply(over.kinds[k]);
  // Indexing creates an empty behaviour for a unit that this layer has not met, and the merge then
  // fills it.
  for (const auto& [unit, behaviour] : over.units) units[unit].Apply(behaviour);
}

// Merges into a copy, so the stored layers stay as they are. With loadSeconds 3 and duplicate true
// on the kind, and loadSeconds 1 on the unit, the result is loadSeconds 1, duplicate true and
// ready true by default. A unit's own setting beats its kind's, whichever was applied last.
ResolvedAdBehaviour AdSimulatorSettings::Resolve(AdKind kind, const std::string& unitId) const {
  AdBehaviour b = kinds[static_cast<int>(kind)];
  if (const auto it = units.find(unitId); it != units.end()) b.Apply(it->second);
  ResolvedAdBehaviour r;
  r.ready = b.ready.value_or(true);
  r.loadSeconds = b.loadSeconds.value_or(0);
  r.outcome = b.outcome.value_or(kind == AdKind::RewardedVideo ? AdOutcome::Rewarded : AdOutcome::Shown);
  r.showSeconds = b.showSeconds.value_or(0);
  r.duplicate = b.duplicate.value_or(false);
  return r;
}

std::optional<AdSimulatorSettings> ParseAdSimulatorSettings(const Json& doc, const PlacementUnits& placementUnits,
                                                            std::string& error, const std::string& where) {
  Reader read{error};
  if (!doc.is_object()) {
    const std::string problem = "expected an object of ad settings, got " + JsonKindName(doc);
    // A document that stands alone has no path to name, so the message goes out without the member
    // prefix.
    if (where.empty()) {
      error = problem;
    } else {
      read.Fail(where, problem);
    }
    return std::nullopt;
  }
  AdSimulatorSettings s;
  for (const auto& [name, v] : doc.items()) {
    // The path grows as the parse descends: with `where` "ads", the member "rewarded" is reported
    // as "ads.rewarded", and Kind adds the names below it.
    const std::string key = where.empty() ? name : where + "." + name;
    bool ok = true;
    if (name == "init") {
      if (v == "success") s.initSucceeds = true;
      else if (v == "fail") s.initSucceeds = false;
      else ok = read.Fail(key, "expected \"success\" or \"fail\"", v);
    } else if (name == "initSeconds") {
      ok = read.Seconds(v, key, s.initSeconds);
    } else if (name == "region") {
      if (v == "EU") s.region = MediationSdk::kLocationInEU;
      else if (v == "outsideEU") s.region = MediationSdk::kLocationOutOfEU;
      else if (v == "unknown") s.region = MediationSdk::kLocationUnknown;
      else ok = read.Fail(key, "expected \"EU\", \"outsideEU\" or \"unknown\"", v);
    } else if (name == "desktop") {
      if (!v.is_object()) ok = read.Fail(key, "expected an object", v);
      // `ok` ends the loop at the first bad member, so a later one cannot overwrite its message.
      for (auto it = v.begin(); ok && v.is_object() && it != v.end(); ++it) {
        const std::string at = key + "." + it.key();
        // Zero is refused for the video's length alone; the other durations may be 0.
        if (it.key() == "videoSeconds") ok = read.Seconds(it.value(), at, s.videoSeconds, false);
        else if (it.key() == "closeDelaySeconds") ok = read.Seconds(it.value(), at, s.closeDelaySeconds);
        else ok = read.Fail(at, "no such setting");
      }
    } else if (name == "banner") {
      ok = read.Kind(v, key, AdKind::Banner, placementUnits, s);
    } else if (name == "interstitial") {
      ok = read.Kind(v, key, AdKind::Interstitial, placementUnits, s);
    } else if (name == "rewarded") {
      ok = read.Kind(v, key, AdKind::RewardedVideo, placementUnits, s);
    } else {
      ok = read.Fail(key, "no such setting");
    }
    if (!ok) return std::nullopt;
  }
  return s;
}

}  // namespace engine
