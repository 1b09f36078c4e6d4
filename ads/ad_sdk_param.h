#pragma once
// The parameter set a provider's Init is given: the SDK's app id and key, and the unit ids of each
// placement in the order the set lists them (each placement once).
#include <string>
#include <utility>
#include <vector>

#include "remote/ad_types.h"

struct AdSdkParam {
  std::string appid;
  std::string appkey;
  std::vector<std::pair<AdPlacement, std::vector<std::string>>> Units;

  // The unit ids of a placement; empty when it has none.
  const std::vector<std::string>& UnitsOf(AdPlacement placement) const;
};
