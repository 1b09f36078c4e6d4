#pragma once
// What the facade was asked and what it answered, in order, for tools and the headless runner:
// each request ("ShowRewardedVideo:SkipReward", "ShowInterstitial", "ShowBanner") and each
// callback delivered. The most recent kCapacity entries are kept.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "remote/ad_types.h"

struct AdCall {
  uint64_t sequence = 0;
  std::string request;  // empty for a callback
  bool isShowSucc = false;
  bool isRewarded = false;
  Advertiser ad = Advertiser::None;
};

class AdCallJournal {
 public:
  static constexpr size_t kCapacity = 4096;

  void Request(std::string request);
  void Callback(bool isShowSucc, bool isRewarded, Advertiser ad);
  // Entries with a sequence number greater than `after`, oldest first.
  std::vector<AdCall> Since(uint64_t after) const;

 private:
  void Add(AdCall call);
  std::deque<AdCall> calls_;
  uint64_t sequence_ = 0;
};
