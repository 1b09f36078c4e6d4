#pragma once
// The vocabulary of advertising, shared by the ads facade and remote configuration (which selects
// orders per placement). The enum values are fixed and their names appear in log lines.
#include <functional>

#include "platform/core/type_registry.h"

enum class AdPlacement : int {
  Banner = 0,
  Interstitial = 1,
  CoinReward = 2,
  ReviveReward = 3,
  Retry = 4,
  SkipReward = 5,
  Parking = 6,
  SkinReward = 7,
};

enum class AdFormat : int { Banner = 0, BigBanner = 1, Interstitial = 2, RewardedVideo = 3, RewardedInterstitial = 4 };

enum class Advertiser : int { None = 0, NetworkA = 1, NetworkU = 2, NetworkF = 3, Mediation = 4 };

ENGINE_DECLARE_ENUM(AdPlacement);
ENGINE_DECLARE_ENUM(AdFormat);
ENGINE_DECLARE_ENUM(Advertiser);

// The one report of an ad request, on the main thread. A rewarded video pays only when both flags
// are true; isShowSucc without isRewarded is a video closed early; isShowSucc false means no unit
// could show. `ad` is the advertiser whose unit completed, None when the chain ran out.
using AdCallback = std::function<void(bool isShowSucc, bool isRewarded, Advertiser ad)>;
