/*
 * Holds three layers of text values: defaults, activated values, and a fetched set waiting for
 * activation. A successful fetch only fills the waiting set; Activate moves it over the activated
 * values and saves it to the cache, and GetString looks at the activated values and then the
 * defaults. Callbacks hold a weak reference to alive_ and check it on arrival, so one that comes
 * after the client is destroyed touches nothing.
 */
#include "platform/services/remote_config_client.h"

#include "platform/core/log.h"
#include "platform/core/main_thread.h"

namespace engine {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value that is none of the enumerators, such as one made by a cast.
  return "?";
}

const char* LastFetchStatusName(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::None: return "None";
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
  }
  return "?";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::None: return "None";
    case FetchFailureReason::Invalid: return "Invalid";
    case FetchFailureReason::Throttled: return "Throttled";
    case FetchFailureReason::Error: return "Error";
  }
  return "?";
}

RemoteConfigClient::RemoteConfigClient(std::shared_ptr<DocumentSource> source, std::shared_ptr<RemoteCache> cache,
                                       std::function<void(const std::string&)> eventLog, DependencyStatus dependencies)
    : source_(std::move(source)), cache_(std::move(cache)), eventLog_(std::move(eventLog)), dependencies_(dependencies) {
  // The last run's activated values answer at once, before any fetch. With no saved documents the
  // map stays empty and the defaults answer.
  if (cache_ && cache_->documents()) activated_ = *cache_->documents();
}

void RemoteConfigClient::CheckDependencies(std::function<void(DependencyStatus)> done) {
  MainThread::Post([alive = std::weak_ptr<bool>(alive_), status = dependencies_, done = std::move(done)] {
    if (alive.lock()) done(status);
  });
}

void RemoteConfigClient::SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) {
  // The whole map is replaced straight away, so GetString sees the new defaults before `done` is
  // reported; keys set earlier and absent here are gone.
  defaults_ = std::move(defaults);
  MainThread::Post([alive = std::weak_ptr<bool>(alive_), done = std::move(done)] {
    if (alive.lock()) done();
  });
}

void RemoteConfigClient::Fetch(double cacheSeconds, std::function<void(FetchTaskState)> done) {
  const LocalTime now = WallClock::Now();
  // `this` is used only while Fetch runs, to reach alive_; the posted task itself carries just the
  // weak reference, the state and the callback.
  auto later = [this](FetchTaskState state, std::function<void(FetchTaskState)> report) {
    MainThread::Post([alive = std::weak_ptr<bool>(alive_), state, report = std::move(report)] {
      if (alive.lock()) report(state);
    });
  };
  // Still throttled, or fetched recently enough: answered without asking again.
  if (info_.lastFetchFailureReason == FetchFailureReason::Throttled && now < info_.throttledEndTime) {
    // The failure reason stays Throttled, so further calls fail here too until throttledEndTime
    // has passed; then the source is asked again.
    info_.lastFetchStatus = LastFetchStatus::Failure;
    later(FetchTaskState::Faulted, std::move(done));
    return;
  }
  // With cacheSeconds 3600, a fetch 600 seconds old is answered here, while one exactly 3600
  // seconds old goes to the source. fetchedOnce_ starts false in each client, so values loaded
  // from the cache don't count as a recent fetch.
  if (fetchedOnce_ && cacheSeconds > 0 && WallClock::SecondsBetween(info_.fetchTime, now) < cacheSeconds) {
    info_.lastFetchStatus = LastFetchStatus::Success;
    later(FetchTaskState::Completed, std::move(done));
    return;
  }
  // Set before the source is called, so that the outcome overwrites Pending and not the other way
  // round.
  info_.lastFetchStatus = LastFetchStatus::Pending;
  source_->Fetch([this, alive = std::weak_ptr<bool>(alive_), done = std::move(done)](const FetchOutcome& outcome) {
    if (alive.lock()) OnFetched(outcome, done);
  });
}

// Each case records its result in info_ before calling `done`, so the callback can already read
// Info() or call Activate. The failing cases leave fetched_ and fetchTime alone: a set fetched
// earlier can still be activated.
void RemoteConfigClient::OnFetched(const FetchOutcome& outcome, const std::function<void(FetchTaskState)>& done) {
  if (outcome.kind != FetchOutcomeKind::Fetched)
    Debug::LogWarning("remote configuration: " + outcome.problem + "; the values in use stay");
  switch (outcome.kind) {
    case FetchOutcomeKind::Fetched:
      // Replaces a waiting set that was never activated; the two are not merged.
      fetched_ = outcome.set.documents;
      fetchedOnce_ = true;
      info_.fetchTime = WallClock::Now();
      info_.lastFetchStatus = LastFetchStatus::Success;
      info_.lastFetchFailureReason = FetchFailureReason::None;
      done(FetchTaskState::Completed);
      return;
    case FetchOutcomeKind::Throttled:
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Throttled;
      info_.throttledEndTime = outcome.throttledUntil;
      done(FetchTaskState::Faulted);
      return;
    case FetchOutcomeKind::Failed:
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Error;
      done(FetchTaskState::Faulted);
      return;
    case FetchOutcomeKind::Canceled:
      info_.lastFetchStatus = LastFetchStatus::Failure;
      // LastFetchStatus has no canceled value, so Info() shows a failure with reason Invalid; only
      // the state given to `done` says Canceled.
      info_.lastFetchFailureReason = FetchFailureReason::Invalid;
      done(FetchTaskState::Canceled);
      return;
  }
}

void RemoteConfigClient::Activate(std::function<void(bool changed)> done) {
  bool changed = false;
  if (fetched_) {
    // Compared before the move empties the fetched map. The maps are compared whole, so a key that
    // disappeared counts as a change too.
    changed = *fetched_ != activated_;
    activated_ = std::move(*fetched_);
    // A moved-from optional still holds a value; without the reset the next Activate would take
    // the leftover map for a new set.
    fetched_.reset();
    if (cache_) cache_->SaveDocuments(activated_);
  }
  MainThread::Post([alive = std::weak_ptr<bool>(alive_), changed, done = std::move(done)] {
    if (alive.lock() && done) done(changed);
  });
}

std::string RemoteConfigClient::GetString(const std::string& key) const {
  // Presence of the key decides, not its text: an activated empty string hides the default.
  if (const auto it = activated_.find(key); it != activated_.end()) return it->second;
  if (const auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return {};
}

void RemoteConfigClient::LogEvent(const std::string& name) {
  if (eventLog_) eventLog_(name);
}

}  // namespace engine
