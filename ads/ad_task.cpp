/*
 * Walks one ad request along its linked units and delivers one result. Next starts a routine on
 * the facade that shows the current unit; the unit answers with Next or OnFinished, and OnFinished
 * starts the routine that journals the result and runs the callback. Both routines hold a
 * shared_ptr to the task, which keeps it alive while they wait.
 */
#include "ads/ad_task.h"

#include <exception>

#include "ads/ad_unit.h"
#include "ads/ads.h"
#include "remote/analytics_wrapper.h"
#include "remote/logger.h"

using engine::Routine;
namespace Wait = engine::Wait;

namespace {
const char* Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

AdTask::AdTask(Ads& ads, AdFormat format, AdUnit* head, AdCallback callback)
    : Format(format), Unit(head), Callback(std::move(callback)), m_ads(&ads) {}

void AdTask::Next() {
  if (Ads* ads = m_ads.Get()) ads->StartRoutine(NextCo(shared_from_this()));
}

Routine AdTask::NextCo(std::shared_ptr<AdTask> self) {
  co_await Wait::NextFrame();
  Logger::Log("AdTask:NextCo:1");
  if (!m_started) {
    // The first call tries the head itself. With units A and B, the third call steps past B, finds
    // null and reports failure.
    m_started = true;
  } else if (Unit) {
    Unit = Unit->NextUnit;
  }
  Logger::Log("AdTask:NextCo:2:" + (Unit ? Unit->ToString() : std::string()));
  if (!Unit) {
    OnFinished(::Advertiser::None, false, false);
    co_return;
  }
  Unit->Show(self);
  co_await Wait::NextFrame();
}

void AdTask::OnFinished(::Advertiser ad, bool isShowSucc, bool isRewarded) {
  if (IsFinished) return;
  IsFinished = true;
  Logger::Log("AdTask:OnFinished(" + engine::EnumName(ad) + ", " + Flag(isShowSucc) + ", " + Flag(isRewarded) + ")");
  if (Ads* ads = m_ads.Get()) ads->StartRoutine(CallbackCo(shared_from_this(), ad, isShowSucc, isRewarded));
}

Routine AdTask::CallbackCo([[maybe_unused]] std::shared_ptr<AdTask> self, ::Advertiser ad, bool isShowSucc, bool isRewarded) {
  co_await Wait::NextFrame();
  Ads& ads = *m_ads;
  ads.OnTaskCompleted(*this);
  ads.RecordCallback(isShowSucc, isRewarded, ad);
  // A caller's failure is its own: logged, and the task is already off the list.
  try {
    // An empty callback ends like a throwing one: a logged warning and no interstitial analytics.
    if (!Callback) throw std::bad_function_call();
    Callback(isShowSucc, isRewarded, ad);
    if (Format == AdFormat::Interstitial && isShowSucc) AnalyticsWrapper::Ad_Interstitial_Show_Succ();
  } catch (const std::exception& e) {
    Logger::LogWarning(e.what());
  }
  co_await Wait::NextFrame();
}
