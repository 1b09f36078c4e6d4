#pragma once
// One ad request: it walks its chain of units, one unit per frame, until a unit shows the ad or
// the chain runs out, and then reports once through its callback, one frame later. Its timed
// sequences run on the facade. Held in the facade's list until the callback has run.
#include <memory>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "remote/ad_types.h"

class Ads;
class AdUnit;

class AdTask : public std::enable_shared_from_this<AdTask> {
 public:
  AdTask(Ads& ads, AdFormat format, AdUnit* head, AdCallback callback);

  AdFormat Format;
  AdUnit* Unit;  // the unit being tried; the chain's head at first
  AdCallback Callback;
  bool IsFinished = false;

  // Tries the next unit of the chain (the head on the first call) a frame from now.
  void Next();
  // The one report; later ones change nothing.
  void OnFinished(::Advertiser ad, bool isShowSucc, bool isRewarded);

 private:
  engine::Routine NextCo(std::shared_ptr<AdTask> self);
  engine::Routine CallbackCo(std::shared_ptr<AdTask> self, ::Advertiser ad, bool isShowSucc, bool isRewarded);

  engine::Ref<Ads> m_ads;
  bool m_started = false;
};
