/*
 * Keeps a single reminder scheduled, moving it forward at each start of the game. A player who
 * starts on Monday at 10:00 and again on Tuesday at 09:00 has the reminder moved from Tuesday noon
 * to Wednesday noon before it could fire.
 */
#include "device/mobile_notifications.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/services/services.h"
#include "remote/analytics_wrapper.h"

using engine::LocalTime;

ENGINE_COMPONENT(MobileNotifications, "MobileNotifications") {}

// The array size is fixed in the header: an extra row fails to compile, while a missing one would
// compile and leave null strings.
const std::array<MobileNotifications::Message, 7> MobileNotifications::kMessages = {{
    {"🚗dididi🚙dididi🚗", "🔥Help! We need your help to park!"},
    {"Do you have time to park now?⌛", "It ’s fun to play even in 2 minutes!"},
    {"🅿Are you a Vandrel? 🚗", "👀Do not hesitate！Prove yourself now! 👀"},
    {"🚙We need a driver now!", "Only somebody who can park is OK!"},
    {"🙅No drunk-driving!", "💁Park your car safely!"},
    {"💡Safe driving!", "Lots of cars are waiting for you to park!"},
    {"🅿←————🚙", "👀Super parking technology! Can you park like a master? 👀"},
}};

void MobileNotifications::Awake() {
  if (Instance) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
  engine::KeepAcrossSceneLoads(&gameObject());
}

// The result lies from 24 to just under 48 hours ahead. At 10:00, tomorrow noon is 26 hours away,
// one whole day, and is kept; at 15:00 it is 21 hours away, zero whole days, so noon of the day
// after is taken.
LocalTime MobileNotifications::FireTime(LocalTime now) {
  using namespace std::chrono;
  const local_days today = floor<days>(now);
  LocalTime fire = today + days{1} + hours{12};
  // Whole days from now to the fire time, counted towards zero.
  if (duration_cast<days>(fire - now).count() <= 0) fire = today + days{2} + hours{12};
  return fire;
}

void MobileNotifications::Start() {
  engine::LocalNotificationService& service = engine::Services::Notifications();
  if (service.GetLastNotificationIntent()) AnalyticsWrapper::DE_PushEnter();
  // Must come before SendNotification, or it would cancel the new reminder too.
  service.CancelAllNotifications();
  const LocalTime fire = FireTime(engine::WallClock::Now());
  service.RegisterChannel({kChannelId, "Default Channel", "Generic notifications", engine::NotificationImportance::High});
  const Message& message = kMessages[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kMessages.size())))];
  engine::LocalNotification notification;
  notification.title = message.title;
  notification.text = message.text;
  notification.fireTime = fire;
  notification.largeIcon = "icon_0";
  notification.channel = kChannelId;
  service.SendNotification(std::move(notification));
}
