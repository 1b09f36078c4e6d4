#pragma once
// The remote-configuration service as the game uses it: a dependency check, defaults, one fetch
// with a cache lifetime, activation, values as text, what the last fetch did, and an event log for
// plain named events. Every asynchronous call reports on the main thread in a later frame.
#include <functional>
#include <map>
#include <string>

#include "platform/core/wall_clock.h"

namespace engine {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// How a fetch call ended.
enum class FetchTaskState { Completed, Faulted, Canceled };
// What the last fetch left behind.
enum class LastFetchStatus { None, Success, Failure, Pending };
enum class FetchFailureReason { None, Invalid, Throttled, Error };
const char* LastFetchStatusName(LastFetchStatus status);
const char* FetchFailureReasonName(FetchFailureReason reason);

struct ConfigInfo {
  LocalTime fetchTime;  // of the last successful fetch
  LastFetchStatus lastFetchStatus = LastFetchStatus::None;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  LocalTime throttledEndTime;
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;

  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) = 0;
  // A fetch younger than cacheSeconds is answered from what was fetched; 0 always asks.
  virtual void Fetch(double cacheSeconds, std::function<void(FetchTaskState)> done) = 0;
  // Makes the fetched values the ones GetString answers; `done` says whether anything changed.
  virtual void Activate(std::function<void(bool changed)> done) = 0;
  // The activated value of key, else its default, else "".
  virtual std::string GetString(const std::string& key) const = 0;
  virtual ConfigInfo Info() const = 0;
  virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace engine
