#pragma once
// The local-notification service as the game uses it: channels, notifications scheduled at a
// local time, cancelling all of them, and the notification that opened the app (if one did).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/wall_clock.h"

namespace engine {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
  int id = 0;  // given by the service
  std::string title;
  std::string text;
  LocalTime fireTime;
  std::string smallIcon;  // empty: none
  std::string largeIcon;
  std::string channel;
};

// What the app was opened from: the notification's id.
struct NotificationIntent {
  int notificationId = 0;
};

class LocalNotificationService {
 public:
  virtual ~LocalNotificationService() = default;
  virtual std::optional<NotificationIntent> GetLastNotificationIntent() const = 0;
  virtual void CancelAllNotifications() = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules it on its channel; answers its id.
  virtual int SendNotification(LocalNotification notification) = 0;
  // Scheduled and not yet shown, in the order they were sent.
  virtual std::vector<LocalNotification> Pending() const = 0;
};

}  // namespace engine
