#pragma once
// Shows a due reminder through the freedesktop notification service (libnotify over D-Bus), with
// an action that starts the game from it. Without a notification service (no session bus) the
// reminder is logged once and dropped.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/notification_center.h"

namespace engine {

class DesktopNotificationPresenter : public NotificationPresenter {
 public:
  static constexpr const char* kOpenAction = "open";

  // `open` runs, on the main thread, when the player picks the notification's action.
  DesktopNotificationPresenter(std::string appName, std::function<void(int notificationId)> open);
  ~DesktopNotificationPresenter() override;

  void Show(const LocalNotification& notification) override;
  void Poll() override;

  // The player picked the action of the notification with this id.
  void OnOpened(int notificationId) const { if (open_) open_(notificationId); }
  struct Shown;

 private:
  std::string appName_;
  std::function<void(int)> open_;
  bool started_ = false;
  bool failed_ = false;
  std::vector<Shown*> shown_;
};

}  // namespace engine
