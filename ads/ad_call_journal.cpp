/*
 * Keeps a bounded history of ad calls: both entry points build an AdCall and pass it to Add, which
 * numbers it and drops the oldest one beyond kCapacity.
 */
#include "ads/ad_call_journal.h"

void AdCallJournal::Request(std::string request) {
  AdCall call;
  call.request = std::move(request);
  Add(std::move(call));
}

void AdCallJournal::Callback(bool isShowSucc, bool isRewarded, Advertiser ad) {
  AdCall call;
  call.isShowSucc = isShowSucc;
  call.isRewarded = isRewarded;
  call.ad = ad;
  Add(std::move(call));
}

void AdCallJournal::Add(AdCall call) {
  // Numbers start at 1, so Since(0) returns everything still kept.
  call.sequence = ++sequence_;
  calls_.push_back(std::move(call));
  if (calls_.size() > kCapacity) calls_.pop_front();
}

std::vector<AdCall> AdCallJournal::Since(uint64_t after) const {
  std::vector<AdCall> out;
  for (const AdCall& c : calls_)
    if (c.sequence > after) out.push_back(c);
  return out;
}
