/*
 * Builds the set of outside services from the settings and the command line, then hands it over in
 * a single Services::Install call. The one-argument form reads the settings from the content
 * first; the other takes them as given. Everything gathers in one ServiceDrivers value, and the
 * uploader is added only after the event queue has opened.
 */
#include "app/desktop/desktop_services.h"

#include <spawn.h>
#include <unistd.h>

#include "platform/backend/services/analytics_uploader.h"
#include "platform/backend/services/desktop_notification_presenter.h"
#include "platform/backend/services/http_document_source.h"
#include "platform/content/asset_store.h"
#include "platform/core/log.h"
#include "platform/services/service_settings.h"
#include "platform/services/services.h"

extern char** environ;

namespace {

// The settings asset, or no network when the content has none.
engine::ServiceConfig ReadSettings() {
  const engine::GameObject* root = engine::AssetStore::Current().LoadTemplate(engine::ServiceSettings::kAssetPath);
  const engine::ServiceSettings* authored = root ? root->GetComponent<engine::ServiceSettings>() : nullptr;
  // A missing asset and a root without the component end the same way: a warning and default
  // settings.
  if (authored) return authored->Bounded();
  engine::Debug::LogWarning(std::string(engine::ServiceSettings::kAssetPath) +
                            ": no service settings in the content; the game plays offline");
  return {};
}

// The notification's action: a new game on the same profile, opened from it.
void StartFromNotification(const GameOptions& options) {
  const std::string dataDir = options.dataDir.string(), content = options.contentDir.string();
  std::vector<std::string> args = {"vandrel", "--from-notification", "--data-dir", dataDir, "--content", content};
  if (options.fullscreen) args.emplace_back("--fullscreen");
  std::vector<char*> argv;
  // argv points into the strings of args, so args must be complete before this loop and outlive
  // the spawn; the null after it ends the list.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  // /proc/self/exe is the running program itself, so neither PATH nor the current folder matters.
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0)
    engine::Debug::LogWarning("desktop notifications: the game cannot be started from the reminder");
}

}  // namespace

void InstallDesktopServices(const GameOptions& options) { InstallDesktopServices(options, ReadSettings()); }

void InstallDesktopServices(const GameOptions& options, const engine::ServiceConfig& settings) {
  engine::ServiceDrivers drivers;
  drivers.dataDir = options.dataDir;
  drivers.documents =
      std::make_shared<engine::HttpDocumentSource>(settings.remoteConfigAddress, settings.requestTimeoutSeconds);
  const std::filesystem::path queueFile = options.dataDir / engine::EventQueue::kFileName;
  auto queue = std::make_unique<engine::EventQueue>();
  std::string error;
  // A queue that fails to open leaves drivers.eventQueue null, which also skips the uploader
  // below.
  if (queue->Open(queueFile, error, settings.eventQueueCapacity)) {
    drivers.eventQueue = std::move(queue);
  } else {
    engine::Debug::LogError("analytics queue: " + error + "; events are not kept in this run");
  }
  if (drivers.eventQueue && !settings.analyticsCollectorAddress.empty()) {
    engine::UploaderSettings upload;
    upload.address = settings.analyticsCollectorAddress;
    upload.queueFile = queueFile;
    upload.batchSize = settings.uploadBatchSize;
    upload.timeoutSeconds = settings.requestTimeoutSeconds;
    auto uploader = std::make_unique<engine::AnalyticsUploader>(upload);
    // The raw pointer is taken before the move; moving the unique_ptr into workers leaves the
    // uploader at the same address.
    drivers.onEventQueued = [u = uploader.get()] { u->Wake(); };
    drivers.workers.push_back(std::move(uploader));
  }
  // options is captured by value because the action can come after this function has returned.
  drivers.presenter = std::make_unique<engine::DesktopNotificationPresenter>(
      "Vandrel", [options](int /*notificationId*/) { StartFromNotification(options); });
  if (options.fromNotification) drivers.openedBy = engine::NotificationIntent{0};
  drivers.locale = engine::LocaleFromEnvironment();
  engine::Services::Install(std::move(drivers));
}
