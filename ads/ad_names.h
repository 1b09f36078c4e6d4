#pragma once
// The names of the ad vocabulary's values, as log lines and the headless runner show them.
#include <string>

#include "remote/ad_types.h"

std::string NameOf(AdPlacement placement);
std::string NameOf(Advertiser advertiser);
