/*
 * Keeps the session's services in one engine module and reaches them through static accessors on
 * the current engine. The module builds a full set from empty drivers when it is created, so the
 * accessors have something to return before any Install. Installing drivers rebuilds the whole
 * set; the other overloads swap a single service.
 */
#include "platform/services/services.h"

#include "platform/core/engine.h"
#include "platform/services/analytics_client.h"
#include "platform/services/remote_cache.h"
#include "platform/services/remote_config_client.h"
#include "platform/services/scripted_document_source.h"
#include "platform/services/social_client.h"

namespace engine {
namespace {

struct ServicesModule : EngineModule {
  explicit ServicesModule(Engine& e) : engine(e) { Build({}); }
  ~ServicesModule() override {
    workers.clear();  // the uploader stops before the queue and the services go
  }

  void Build(ServiceDrivers drivers) {
    // The old workers must stop before the services they use are replaced below.
    workers.clear();
    std::shared_ptr<DocumentSource> documents =
        drivers.documents ? drivers.documents : std::make_shared<ScriptedDocumentSource>();
    // One cache object serves both clients, because each save writes both parts from its memory;
    // two objects on the same file would overwrite each other's part. An empty path keeps it in
    // memory only.
    auto cache = std::make_shared<RemoteCache>(drivers.dataDir.empty() ? std::filesystem::path()
                                                                       : drivers.dataDir / Services::kRemoteCacheFile);
    // The event callback looks up analytics when an event is logged, not now: analytics is built
    // only in the next statement, and a later Install may replace it.
    remoteConfig = std::make_unique<RemoteConfigClient>(
        documents, cache, [](const std::string& name) { Services::Analytics().NewNamedEvent(name); },
        drivers.dependencies);
    analytics = std::make_unique<AnalyticsClient>(documents, cache, std::move(drivers.eventQueue),
                                                  std::move(drivers.onEventQueued));
    social = std::make_unique<SocialClient>(drivers.socialAppId);
    // Assigning the new center directly would construct it while the old one still existed.
    notifications = nullptr;  // its hook goes before the new one is added
    notifications = std::make_unique<NotificationCenter>(
        engine, drivers.dataDir.empty() ? std::filesystem::path() : drivers.dataDir / Services::kNotificationsFile,
        std::move(drivers.presenter), drivers.openedBy);
    locale = drivers.locale;
    // Moved in last, once all the services are in place.
    workers = std::move(drivers.workers);
  }

  Engine& engine;
  std::unique_ptr<RemoteConfigService> remoteConfig;
  std::unique_ptr<AnalyticsSdk> analytics;
  std::unique_ptr<SocialSdk> social;
  std::unique_ptr<LocalNotificationService> notifications;
  std::optional<Locale> locale;
  std::vector<std::unique_ptr<ServiceWorker>> workers;
};

ServicesModule& Module() { return Engine::Current().GetModule<ServicesModule>(); }

}  // namespace

// The returned references last only until an Install replaces the service, so callers should ask
// again rather than keep them.
RemoteConfigService& Services::RemoteConfig() { return *Module().remoteConfig; }
AnalyticsSdk& Services::Analytics() { return *Module().analytics; }
SocialSdk& Services::Social() { return *Module().social; }
LocalNotificationService& Services::Notifications() { return *Module().notifications; }
const std::optional<Locale>& Services::DeviceLocale() { return Module().locale; }

void Services::Install(ServiceDrivers drivers) { Module().Build(std::move(drivers)); }
// Destroys the service it replaces and leaves the other services and the workers running.
void Services::Install(std::unique_ptr<RemoteConfigService> service) { Module().remoteConfig = std::move(service); }
void Services::Install(std::unique_ptr<AnalyticsSdk> service) { Module().analytics = std::move(service); }
void Services::Install(std::unique_ptr<SocialSdk> service) { Module().social = std::move(service); }
void Services::Install(std::unique_ptr<LocalNotificationService> service) {
  Module().notifications = std::move(service);
}

}  // namespace engine
