/*
 * Turns analytics calls into JSON events, runs named timers and holds the remote values. The event
 * calls all go through Send, which hands the durable queue, if there is one, a copy stamped with
 * the local time and keeps the unstamped text in memory under a growing sequence number. Remote
 * values come first from the cache, then from the one fetch that Initialize starts; a successful
 * fetch replaces them, saves them and tells the subscribers.
 */
#include "platform/services/analytics_client.h"

#include <cmath>

#include "platform/content/json.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/core/time.h"
#include "platform/core/wall_clock.h"

namespace engine {
namespace {

constexpr size_t kKeptEvents = 4096;
// Past the first drop, one line per this many dropped events.
constexpr int64_t kDropsPerLogLine = 1000;

const char* StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "?";
}

// Whole amounts read as integers (250, not 250.0).
Json Amount(float amount) {
  // The bound keeps the cast within the range of long long, and NaN and the infinities fail the
  // first test, so they are never cast. 250.0f becomes 250; 0.5f stays a float.
  if (std::isfinite(amount) && amount == std::floor(amount) && std::fabs(amount) < 1e15f)
    return static_cast<long long>(amount);
  return amount;
}

}  // namespace

AnalyticsClient::AnalyticsClient(std::shared_ptr<DocumentSource> source, std::shared_ptr<RemoteCache> cache,
                                 std::unique_ptr<EventQueue> queue, std::function<void()> onQueued)
    : source_(std::move(source)), cache_(std::move(cache)), queue_(std::move(queue)), onQueued_(std::move(onQueued)) {}

void AnalyticsClient::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  // Cached values make IsRemoteConfigsReady true before the fetch answers, but the updated
  // handlers do not run for them.
  if (cache_ && cache_->values()) values_ = cache_->values();
  // The source is shared and may outlive this client. The weak pointer expires with alive_, so a
  // late answer is ignored and never touches a destroyed object.
  source_->Fetch([this, alive = std::weak_ptr<bool>(alive_)](const FetchOutcome& outcome) {
    if (alive.lock()) OnFetched(outcome);
  });
}

void AnalyticsClient::OnFetched(const FetchOutcome& outcome) {
  if (outcome.kind != FetchOutcomeKind::Fetched) {
    Debug::LogWarning("analytics remote values: " + outcome.problem +
                      (values_ ? "; the values kept from the last run stay" : "; the defaults stay"));
    return;
  }
  values_ = outcome.set.values;
  if (cache_) cache_->SaveValues(*values_);
  // A handler may subscribe another; those run from the next update on.
  const std::vector<std::function<void()>> handlers = updatedHandlers_;
  for (const auto& handler : handlers) handler();
}

std::string AnalyticsClient::GetRemoteConfigsValueAsString(const std::string& key, const std::string& fallback) const {
  if (!values_) return fallback;
  const auto it = values_->find(key);
  return it != values_->end() ? it->second : fallback;
}

void AnalyticsClient::SubscribeRemoteConfigsUpdated(std::function<void()> handler) {
  updatedHandlers_.push_back(std::move(handler));
}

void AnalyticsClient::NewDesignEvent(const std::string& eventId) { Send({{"kind", "design"}, {"id", eventId}}); }

void AnalyticsClient::NewProgressionEvent(ProgressionStatus status, const std::vector<std::string>& progression) {
  Send({{"kind", "progression"}, {"status", StatusName(status)}, {"strings", progression}});
}

void AnalyticsClient::NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                       const std::string& itemType, const std::string& itemId) {
  Send({{"kind", "resource"},
        {"flow", flow == ResourceFlow::Source ? "source" : "sink"},
        {"currency", currency},
        {"amount", Amount(amount)},
        {"itemType", itemType},
        {"itemId", itemId}});
}

void AnalyticsClient::NewNamedEvent(const std::string& name) { Send({{"kind", "named"}, {"name", name}}); }

void AnalyticsClient::NewActivationEvent() { Send({{"kind", "activation"}}); }

void AnalyticsClient::Send(const Json& event) {
  std::string text = event.dump();
  if (queue_) {
    // The stored form is the same object with the local time as its last member.
    std::string stored = text;
    // Drops the closing brace so that the time can be added: {"kind":"activation"} becomes
    // {"kind":"activation","time":"..."}. The leading comma is valid because each event has at
    // least its kind.
    stored.pop_back();
    stored += ",\"time\":\"" + FormatLocalTime(WallClock::Now()) + "\"}";
    Store(stored);
  }
  // The first event gets sequence 1, so EventsSince(0) returns everything still kept.
  sent_.push_back({++sequence_, std::move(text)});
  // Dropping half at once avoids shifting the vector on every send: the 4097th entry removes the
  // oldest 2048 and leaves 2049.
  if (sent_.size() > kKeptEvents) sent_.erase(sent_.begin(), sent_.begin() + static_cast<long>(sent_.size() / 2));
}

void AnalyticsClient::Store(const std::string& stored) {
  // An event that was not stored wakes nobody, though Send still keeps it in memory.
  if (!queue_->Append(stored)) return;
  const int64_t dropped = queue_->dropped();
  // The first drop is logged at once. If that was at a count of 1, the next line comes when the
  // count reaches 1001.
  if (dropped > droppedLogged_ && (droppedLogged_ == 0 || dropped - droppedLogged_ >= kDropsPerLogLine)) {
    Debug::LogWarning(Concat("analytics queue: full; the oldest events are dropped (", dropped, " so far in this run)"));
    droppedLogged_ = dropped;
  }
  if (onQueued_) onQueued_();
}

std::vector<SentEvent> AnalyticsClient::EventsSince(uint64_t after) const {
  std::vector<SentEvent> out;
  for (const SentEvent& e : sent_)
    if (e.sequence > after) out.push_back(e);
  return out;
}

void AnalyticsClient::StartTimer(const std::string& name) {
  // Starting a name that already has a timer replaces it, and the time it had gathered is lost.
  timers_[name] = {0, Time::unscaledTimeAsDouble(), true};
}

void AnalyticsClient::PauseTimer(const std::string& name) {
  const auto it = timers_.find(name);
  if (it == timers_.end() || !it->second.running) return;
  // Only running stretches add up: started at 10 s, paused at 12, resumed at 20 and stopped at
  // 21.5 gives 2 + 1.5 = 3.5 s, which StopTimer answers as 3500.
  it->second.accumulated += Time::unscaledTimeAsDouble() - it->second.resumedAt;
  it->second.running = false;
}

void AnalyticsClient::ResumeTimer(const std::string& name) {
  const auto it = timers_.find(name);
  if (it == timers_.end() || it->second.running) return;
  it->second.resumedAt = Time::unscaledTimeAsDouble();
  it->second.running = true;
}

int64_t AnalyticsClient::StopTimer(const std::string& name) {
  const auto it = timers_.find(name);
  if (it == timers_.end()) return 0;
  // Adds the last running stretch; a timer already paused gains nothing. The iterator stays valid
  // because PauseTimer changes the entry but never erases it.
  PauseTimer(name);
  const double seconds = it->second.accumulated;
  timers_.erase(it);
  return static_cast<int64_t>(std::llround(seconds * 1000.0));
}

}  // namespace engine
