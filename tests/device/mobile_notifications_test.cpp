// The daily reminder: its fire time across the calendar, one pending reminder however often the
// game starts, and a start from a notification reported before the reminder is replaced.
#include <gmock/gmock.h>

#include <set>

#include "device/mobile_notifications.h"
#include "platform/core/random.h"
#include "platform/services/notification_center.h"
#include "platform/services/services.h"
#include "support/game_test.h"

namespace {

using namespace std::chrono;
using engine::LocalTime;

// Builds a time of the local calendar with no time zone attached, so no change to summer time can
// shift an expected value.
LocalTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

class MobileNotificationsTest : public gametest::GameTest {
 protected:
  // The frame is needed: the reminder is scheduled when the component first runs.
  void StartReminder() {
    engine::GameObject::Create("Notifications")->AddComponent<MobileNotifications>();
    Frames(1);
  }
};

// Up to and including 12:00:00 the reminder falls on the next day, later than that on the day
// after. The wait is therefore at least 24 hours and less than 48: noon sharp gives exactly 24
// hours, one second later 47:59:59.
TEST(MobileNotificationsFireTime, NoonOfTheNextDayOrOfTheDayAfterWhenThatIsUnder24HoursAway) {
  // Besides the edges around noon and midnight, the dates cross the end of a month and of a year.
  // From 27 February, 18:00, two days on is 1 March in 2027 but 29 February in the leap year 2028.
  const std::pair<LocalTime, LocalTime> cases[] = {
      {At(2026, 3, 3, 11, 59, 0), At(2026, 3, 4, 12, 0, 0)},
      {At(2026, 3, 3, 12, 0, 0), At(2026, 3, 4, 12, 0, 0)},
      {At(2026, 3, 3, 12, 0, 1), At(2026, 3, 5, 12, 0, 0)},
      {At(2026, 3, 3, 0, 0, 0), At(2026, 3, 4, 12, 0, 0)},
      {At(2026, 3, 3, 23, 59, 59), At(2026, 3, 5, 12, 0, 0)},
      {At(2026, 12, 31, 15, 0, 0), At(2027, 1, 2, 12, 0, 0)},
      {At(2026, 12, 31, 9, 0, 0), At(2027, 1, 1, 12, 0, 0)},
      {At(2027, 2, 27, 18, 0, 0), At(2027, 3, 1, 12, 0, 0)},
      {At(2028, 2, 27, 18, 0, 0), At(2028, 2, 29, 12, 0, 0)},
      {At(2026, 4, 30, 12, 30, 0), At(2026, 5, 2, 12, 0, 0)},
  };
  for (const auto& [now, fire] : cases)
    EXPECT_EQ(engine::FormatLocalTime(MobileNotifications::FireTime(now)), engine::FormatLocalTime(fire))
        << engine::FormatLocalTime(now);
  // The milliseconds count: a moment after noon is after noon.
  EXPECT_EQ(MobileNotifications::FireTime(At(2026, 3, 3, 12, 0, 0) + milliseconds{1}), At(2026, 3, 5, 12, 0, 0));
}

TEST_F(MobileNotificationsTest, SchedulesOneReminderOnItsChannelWithAMessageOfTheTable) {
  // Set before the component starts, since the fire time is computed from the clock at that
  // moment.
  engine::WallClock::SetVirtual(At(2026, 3, 3, 11, 59, 0));
  StartReminder();
  const std::vector<engine::LocalNotification> pending = engine::Services::Notifications().Pending();
  ASSERT_EQ(pending.size(), 1u);
  const engine::LocalNotification& n = pending[0];
  EXPECT_EQ(n.fireTime, At(2026, 3, 4, 12, 0, 0));
  EXPECT_EQ(n.channel, "channel_id");
  EXPECT_EQ(n.largeIcon, "icon_0");
  EXPECT_EQ(n.smallIcon, "");
  // The message is picked at random, so any row will do, but title and text must come from the
  // same one.
  bool fromTable = false;
  for (const MobileNotifications::Message& m : MobileNotifications::kMessages)
    fromTable = fromTable || (n.title == m.title && n.text == m.text);
  EXPECT_TRUE(fromTable) << n.title << " / " << n.text;
  // Channels() is not on the service interface, so the test casts to the concrete centre. This
  // holds only while the fixture's installed service is a NotificationCenter.
  const auto& center = static_cast<engine::NotificationCenter&>(engine::Services::Notifications());
  ASSERT_EQ(center.Channels().size(), 1u);
  const engine::NotificationChannel& channel = center.Channels()[0];
  EXPECT_EQ(channel.id, "channel_id");
  EXPECT_EQ(channel.name, "Default Channel");
  EXPECT_EQ(channel.description, "Generic notifications");
  EXPECT_EQ(channel.importance, engine::NotificationImportance::High);
}

TEST_F(MobileNotificationsTest, EveryMessageOfTheTableIsPickedInTime) {
  std::set<std::string> titles;
  // Each round seeds the generator with its own number, so the run is repeatable, and the loop
  // stops once every title has come up. Messages are told apart by title alone, so the titles in
  // the table must differ.
  for (int i = 0; i < 200 && titles.size() < MobileNotifications::kMessages.size(); ++i) {
    engine::Engine run;
    // Seeded after the engine is built and before the component runs and draws its message.
    engine::Random::InitState(static_cast<uint32_t>(i));
    engine::GameObject::Create("Notifications")->AddComponent<MobileNotifications>();
    run.Step(1.0 / 60);
    titles.insert(engine::Services::Notifications().Pending().at(0).title);
  }
  EXPECT_EQ(titles.size(), MobileNotifications::kMessages.size());
}

TEST_F(MobileNotificationsTest, TwoStartsOnTheSameDayLeaveOnePendingReminder) {
  for (int start = 0; start < 2; ++start) {
    engine::Engine session;  // a new run of the game on the same profile folder
    // 9 and 10 o'clock are both before noon, so both starts aim at noon of 4 March; the second
    // must replace the first reminder, not add to it.
    engine::WallClock::SetVirtual(At(2026, 3, 3, 9 + start, 0, 0));
    engine::ServiceDrivers drivers;
    drivers.dataDir = dataDir;
    // Installed before the component exists, so that its first run finds the notifications stored
    // in the shared folder.
    engine::Services::Install(std::move(drivers));
    engine::GameObject::Create("Notifications")->AddComponent<MobileNotifications>();
    session.Step(1.0 / 60);
    EXPECT_EQ(engine::Services::Notifications().Pending().size(), 1u) << "start " << start;
  }
  // This third run creates no reminder component, so the one pending entry can only have been read
  // from the folder.
  engine::Engine later;
  engine::ServiceDrivers drivers;
  drivers.dataDir = dataDir;
  engine::Services::Install(std::move(drivers));
  EXPECT_EQ(engine::Services::Notifications().Pending().size(), 1u) << "the reminder is kept in the profile";
}

// Records the order of the service's calls next to the analytics events sent before each.
class RecordingNotifications : public engine::LocalNotificationService {
 public:
  std::vector<std::string> calls;
  // Having an intent at all stands for a start from a notification.
  std::optional<engine::NotificationIntent> GetLastNotificationIntent() const override {
    return engine::NotificationIntent{3};
  }
  void CancelAllNotifications() override { Note("cancel"); }
  void RegisterChannel(const engine::NotificationChannel&) override { Note("channel"); }
  int SendNotification(engine::LocalNotification) override {
    Note("send");
    return 1;
  }
  std::vector<engine::LocalNotification> Pending() const override { return {}; }

 private:
  // Puts the number of events sent so far into the entry itself, as in "cancel after 1 events", so
  // one list shows the order across two services.
  void Note(const std::string& call) {
    calls.push_back(call + " after " + std::to_string(engine::Services::Analytics().EventsSince(0).size()) + " events");
  }
};

TEST_F(MobileNotificationsTest, AStartFromANotificationIsReportedBeforeTheReminderIsReplaced) {
  auto service = std::make_unique<RecordingNotifications>();
  // Taken before the move; the service then belongs to Services, and the reference is good for as
  // long as it stays installed.
  RecordingNotifications& calls = *service;
  engine::Services::Install(std::move(service));
  StartReminder();
  const std::vector<engine::SentEvent> events = engine::Services::Analytics().EventsSince(0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].json, R"({"kind":"design","id":"push:enter"})");
  // The count is already 1 at the first call, so the event went out before the cancelling. It
  // stays 1, so nothing more was reported, and cancelling comes before sending, which would
  // otherwise lose the new reminder.
  EXPECT_THAT(calls.calls, testing::ElementsAre("cancel after 1 events", "channel after 1 events", "send after 1 events"));
}

TEST_F(MobileNotificationsTest, AnOrdinaryStartReportsNothingAndASecondCopyGivesUp) {
  StartReminder();
  EXPECT_TRUE(engine::Services::Analytics().EventsSince(0).empty());
  // The Ref shows whether the second object is gone after its first frame; the count below shows
  // that it left the first one's reminder alone.
  const engine::Ref<engine::GameObject> second = engine::GameObject::Create("Notifications 2");
  second->AddComponent<MobileNotifications>();
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(engine::Services::Notifications().Pending().size(), 1u);
}

}  // namespace
