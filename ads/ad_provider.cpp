/*
 * Looks up units and unit ids by placement, answering with an empty list when there are none.
 */
#include "ads/ad_provider.h"

std::vector<AdUnit*> AdProvider::GetUnits(AdPlacement placement) const {
  std::vector<AdUnit*> units;
  if (!IsInited) return units;
  const auto it = Units.find(placement);
  if (it == Units.end()) return units;
  for (const auto& unit : it->second) units.push_back(unit.get());
  return units;
}

const std::vector<std::string>& AdSdkParam::UnitsOf(AdPlacement placement) const {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<std::string> none;
  for (const auto& [p, ids] : Units)
    if (p == placement) return ids;
  return none;
}
