#pragma once
// The remote-configuration service on a document source (the network or a script): the fetched
// set's "documents" are its values. Activated values go to the cache, so the next start answers
// them from the beginning.
#include <memory>
#include <optional>

#include "platform/services/document_source.h"
#include "platform/services/remote_cache.h"
#include "platform/services/remote_config_service.h"

namespace engine {

class RemoteConfigClient : public RemoteConfigService {
 public:
  // `eventLog` records the named events (the analytics SDK's log, in the game).
  RemoteConfigClient(std::shared_ptr<DocumentSource> source, std::shared_ptr<RemoteCache> cache,
                     std::function<void(const std::string&)> eventLog,
                     DependencyStatus dependencies = DependencyStatus::Available);

  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) override;
  void Fetch(double cacheSeconds, std::function<void(FetchTaskState)> done) override;
  void Activate(std::function<void(bool changed)> done) override;
  std::string GetString(const std::string& key) const override;
  ConfigInfo Info() const override { return info_; }
  void LogEvent(const std::string& name) override;

 private:
  void OnFetched(const FetchOutcome& outcome, const std::function<void(FetchTaskState)>& done);

  std::shared_ptr<DocumentSource> source_;
  std::shared_ptr<RemoteCache> cache_;
  std::function<void(const std::string&)> eventLog_;
  DependencyStatus dependencies_;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> activated_;
  std::optional<std::map<std::string, std::string>> fetched_;  // not yet activated
  ConfigInfo info_;
  bool fetchedOnce_ = false;
  // Lets a report that arrives after this service is gone do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
