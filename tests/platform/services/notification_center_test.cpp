// Local notifications of the game: kept in the profile between runs, and shown (here recorded)
// when their time comes while the game runs.
#include "platform/services/notification_center.h"

#include <gmock/gmock.h>

#include <fstream>

#include "services_fixture.h"

namespace {

using namespace std::chrono;
using engine::LocalTime;

// A local time in March 2026: At(4, 12, 0) is noon on the 4th.
LocalTime At(int d, int h, int m) { return local_days{year{2026} / 3 / d} + hours{h} + minutes{m}; }

class Recorder : public engine::NotificationPresenter {
 public:
  explicit Recorder(std::vector<std::string>& shown) : shown_(shown) {}
  void Show(const engine::LocalNotification& n) override { shown_.push_back(n.title); }

 private:
  // The list belongs to the test and must outlive the center that owns this presenter.
  std::vector<std::string>& shown_;
};

class NotificationCenterTest : public servicestest::ServicesTest {
 protected:
  // Each call builds a new center on the same file, so a second call stands for the game's next
  // run.
  std::unique_ptr<engine::NotificationCenter> Center(std::unique_ptr<engine::NotificationPresenter> presenter = nullptr) {
    return std::make_unique<engine::NotificationCenter>(*engine_, dataDir / "notifications.json", std::move(presenter),
                                                        std::nullopt);
  }
  static engine::LocalNotification Reminder(const std::string& title, LocalTime fire) {
    return {0, title, "text", fire, "", "icon_0", "channel_id"};
  }
};

TEST_F(NotificationCenterTest, ScheduledNotificationsAreKeptForTheNextRunAndCancelledTogether) {
  // The clock stands before all three fire times, so nothing falls due during the test.
  engine::WallClock::SetVirtual(At(3, 9, 0));
  {
    auto center = Center();
    EXPECT_EQ(center->SendNotification(Reminder("a", At(4, 12, 0))), 1);
    EXPECT_EQ(center->SendNotification(Reminder("b", At(5, 12, 0))), 2);
  }
  auto center = Center();
  const std::vector<engine::LocalNotification> pending = center->Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].title, "a");
  EXPECT_EQ(pending[0].fireTime, At(4, 12, 0));
  EXPECT_EQ(pending[1].largeIcon, "icon_0");
  // This center sent neither "a" nor "b" itself, so the count of ids given out has to survive in
  // the file along with the reminders.
  EXPECT_EQ(center->SendNotification(Reminder("c", At(6, 12, 0))), 3) << "ids are not given out twice";
  center->CancelAllNotifications();
  // The center that cancelled is still alive here, so the cancellation must reach the file at once
  // and not when the center is destroyed.
  EXPECT_TRUE(Center()->Pending().empty());
}

TEST_F(NotificationCenterTest, ANotificationWhoseTimeComesWhileTheGameRunsIsShownOnce) {
  engine::WallClock::SetVirtual(At(4, 11, 59));
  std::vector<std::string> shown;
  auto center = Center(std::make_unique<Recorder>(shown));
  center->SendNotification(Reminder("noon", At(4, 12, 0)));
  center->SendNotification(Reminder("tomorrow", At(5, 12, 0)));
  // Frames last 1/60 s, so this is 59 seconds and the clock reads 11:59:59, one second short of
  // noon. The next two seconds carry it past.
  Frames(60 * 59);
  EXPECT_TRUE(shown.empty());
  Frames(60 * 2);
  EXPECT_THAT(shown, testing::ElementsAre("noon"));
  ASSERT_EQ(center->Pending().size(), 1u);
  EXPECT_EQ(center->Pending()[0].title, "tomorrow");
  Frames(120);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(Center()->Pending().size(), 1u) << "the shown one is no longer kept";
}

TEST_F(NotificationCenterTest, WithoutAPresenterADueNotificationIsRecordedAsShown) {
  engine::WallClock::SetVirtual(At(4, 13, 0));
  engine::NotificationCenter center(*engine_, {}, nullptr, engine::NotificationIntent{5});
  // The fire time is already an hour past when the reminder is sent, and it is still shown, within
  // the next two frames.
  center.SendNotification(Reminder("late", At(4, 12, 0)));
  Frames(2);
  ASSERT_EQ(center.Shown().size(), 1u);
  EXPECT_EQ(center.Shown()[0].title, "late");
  EXPECT_TRUE(center.Pending().empty());
  // The intent handed to the constructor is what the game reads back.
  EXPECT_EQ(center.GetLastNotificationIntent()->notificationId, 5);
}

TEST_F(NotificationCenterTest, ABrokenFileIsLoggedAndItsReadableRemindersKept) {
  // The second entry has no fireTime, so that entry alone is dropped and the first is still
  // loaded.
  std::ofstream(dataDir / "notifications.json")
      << R"({"nextId": 4, "pending": [{"id": 3, "title": "ok", "fireTime": "2026-03-04T12:00:00"},
                                      {"id": 2, "title": "no time"}]})";
  auto center = Center();
  ASSERT_EQ(center->Pending().size(), 1u);
  EXPECT_EQ(center->Pending()[0].title, "ok");
  EXPECT_THAT(NewLog(), testing::HasSubstr("a pending notification cannot be read and is dropped"));
  std::ofstream(dataDir / "notifications.json") << "{not json";
  EXPECT_TRUE(Center()->Pending().empty());
  // NewLog returns only what was logged since its last call, so this message comes from the second
  // file and not the first.
  EXPECT_THAT(NewLog(), testing::HasSubstr("notifications.json: not readable as JSON"));
}

}  // namespace
