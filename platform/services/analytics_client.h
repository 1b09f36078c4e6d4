#pragma once
// The analytics SDK on a document source for its remote values (the fetched set's "values") and,
// in the game, the durable event queue. Remote values kept in the cache from the last run are
// ready at start; a fetch replaces them.
#include <map>
#include <memory>
#include <vector>

#include "platform/services/analytics_sdk.h"
#include "platform/services/document_source.h"
#include "platform/services/event_queue.h"
#include "platform/services/remote_cache.h"

namespace engine {

class AnalyticsClient : public AnalyticsSdk {
 public:
  // `queue` may be null (events are then only kept in memory); `onQueued` runs after each event
  // is stored (the uploader's wake-up).
  AnalyticsClient(std::shared_ptr<DocumentSource> source, std::shared_ptr<RemoteCache> cache,
                  std::unique_ptr<EventQueue> queue = nullptr, std::function<void()> onQueued = {});

  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }

  void NewDesignEvent(const std::string& eventId) override;
  void NewProgressionEvent(ProgressionStatus status, const std::vector<std::string>& progression) override;
  void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                        const std::string& itemId) override;
  void NewNamedEvent(const std::string& name) override;
  void NewActivationEvent() override;

  void StartTimer(const std::string& name) override;
  void PauseTimer(const std::string& name) override;
  void ResumeTimer(const std::string& name) override;
  int64_t StopTimer(const std::string& name) override;

  bool IsRemoteConfigsReady() const override { return values_.has_value(); }
  std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& fallback) const override;
  void SubscribeRemoteConfigsUpdated(std::function<void()> handler) override;

  std::vector<SentEvent> EventsSince(uint64_t after) const override;

 private:
  void Send(const Json& event);
  void Store(const std::string& stored);
  void OnFetched(const FetchOutcome& outcome);

  struct Timer {
    double accumulated = 0;
    double resumedAt = 0;
    bool running = false;
  };

  std::shared_ptr<DocumentSource> source_;
  std::shared_ptr<RemoteCache> cache_;
  std::unique_ptr<EventQueue> queue_;
  std::function<void()> onQueued_;
  bool initialized_ = false;
  std::optional<std::map<std::string, std::string>> values_;
  std::vector<std::function<void()>> updatedHandlers_;
  std::map<std::string, Timer> timers_;
  std::vector<SentEvent> sent_;
  uint64_t sequence_ = 0;
  int64_t droppedLogged_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
