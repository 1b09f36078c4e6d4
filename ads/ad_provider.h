#pragma once
// One ad source: its units by placement, its initialisation, and what the facade forwards to it.
// Owned by the facade for the whole session.
#include <map>
#include <memory>
#include <vector>

#include "ads/ad_sdk_param.h"
#include "ads/ad_unit.h"
#include "platform/core/routine.h"
#include "remote/ad_types.h"

class AdProvider {
 public:
  virtual ~AdProvider() = default;

  // Filled by Init; empty until then.
  std::map<AdPlacement, std::vector<std::unique_ptr<AdUnit>>> Units;
  bool IsIniting = false;
  bool IsInited = false;

  virtual ::Advertiser Advertiser() const = 0;
  // A timed sequence, run by the facade.
  virtual engine::Routine Init(AdSdkParam param) = 0;
  virtual void OnDispose() {}
  virtual void OnAppPause(bool /*pauseStatus*/) {}
  virtual void LoadIfNoAds() {}
  // The units listed for the placement, in order; none until the provider is initialised.
  virtual std::vector<AdUnit*> GetUnits(AdPlacement placement) const;
};
