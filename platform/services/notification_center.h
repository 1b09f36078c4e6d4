#pragma once
// The local-notification service of this game. Scheduled notifications are kept in a file in the
// player's data folder (none: in memory), so a reminder set by one run is still pending in the
// next. While the game runs, a notification whose time has come is handed to the presenter (the
// desktop's notification bus) or, without one, recorded as shown; either way it is no longer
// pending.
#include <filesystem>
#include <memory>

#include "platform/core/engine.h"
#include "platform/services/local_notifications.h"

namespace engine {

class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;
  virtual void Show(const LocalNotification& notification) = 0;
  // Each frame, on the main thread: lets the presenter hear back from its bus.
  virtual void Poll() {}
};

class NotificationCenter : public LocalNotificationService {
 public:
  NotificationCenter(Engine& engine, std::filesystem::path file, std::unique_ptr<NotificationPresenter> presenter,
                     std::optional<NotificationIntent> openedBy);
  ~NotificationCenter() override;

  std::optional<NotificationIntent> GetLastNotificationIntent() const override { return openedBy_; }
  void CancelAllNotifications() override;
  void RegisterChannel(const NotificationChannel& channel) override;
  int SendNotification(LocalNotification notification) override;
  std::vector<LocalNotification> Pending() const override { return pending_; }

  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  // Shown while this session ran, oldest first.
  const std::vector<LocalNotification>& Shown() const { return shown_; }

 private:
  void Load();
  void Save() const;
  void ShowDue();

  Engine& engine_;
  Engine::HookId hook_ = 0;
  std::filesystem::path file_;
  std::unique_ptr<NotificationPresenter> presenter_;
  std::optional<NotificationIntent> openedBy_;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> pending_;
  std::vector<LocalNotification> shown_;
  int nextId_ = 1;
  double nextCheck_ = 0;
};

}  // namespace engine
