#pragma once
// The mediation SDK's parameter set as content authors it (Settings/AdSdk): the app id, the app
// key and the unit ids of each placement. The facade's CreateMediationSdkParam reads it.
#include "platform/core/component.h"
#include "remote/third_part_asset.h"

class AdSdkSettings : public engine::Component {
 public:
  AdSdkConfig Mediation;
};
