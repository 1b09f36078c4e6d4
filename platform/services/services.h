#pragma once
// The outside services of the current game session: remote configuration, the analytics and
// social SDKs, local notifications and the device locale. A front end installs them before the
// main scene loads, built on its drivers (the network and the profile folder on the desktop, a
// script in the headless runner); a session that installs nothing gets a device with no network
// that keeps nothing between runs. They go with the session: workers stop, files are closed.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/services/analytics_sdk.h"
#include "platform/services/device_locale.h"
#include "platform/services/document_source.h"
#include "platform/services/event_queue.h"
#include "platform/services/local_notifications.h"
#include "platform/services/notification_center.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/social_sdk.h"

namespace engine {

// Something that runs beside the game for the session (the analytics uploader): destroyed, and so
// stopped, before the services it serves.
class ServiceWorker {
 public:
  virtual ~ServiceWorker() = default;
};

struct ServiceDrivers {
  std::shared_ptr<DocumentSource> documents;         // null: no network
  std::filesystem::path dataDir;                     // empty: nothing is kept between runs
  std::unique_ptr<EventQueue> eventQueue;            // null: events are kept in memory only
  std::function<void()> onEventQueued;               // after each stored event
  std::unique_ptr<NotificationPresenter> presenter;  // null: due notifications are recorded as shown
  std::optional<NotificationIntent> openedBy;        // the notification this run was opened from
  std::optional<Locale> locale;
  DependencyStatus dependencies = DependencyStatus::Available;
  std::string socialAppId = "vandrel";
  std::vector<std::unique_ptr<ServiceWorker>> workers;
};

class Services {
 public:
  static constexpr const char* kRemoteCacheFile = "remote_config.json";
  static constexpr const char* kNotificationsFile = "notifications.json";

  static RemoteConfigService& RemoteConfig();
  static AnalyticsSdk& Analytics();
  static SocialSdk& Social();
  static LocalNotificationService& Notifications();
  static const std::optional<Locale>& DeviceLocale();

  // Replaces the session's services by ones built on these drivers.
  static void Install(ServiceDrivers drivers);
  // Replaces one service (tests put in a service that fails as they need).
  static void Install(std::unique_ptr<RemoteConfigService> service);
  static void Install(std::unique_ptr<AnalyticsSdk> service);
  static void Install(std::unique_ptr<SocialSdk> service);
  static void Install(std::unique_ptr<LocalNotificationService> service);
};

}  // namespace engine
