// --analytics-dump: a profile's queued events, oldest first, one JSON object per line.
#include "app/analytics_dump.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <sstream>

#include "app/game_options.h"
#include "platform/content/json.h"
#include "platform/services/event_queue.h"

namespace {

TEST(AnalyticsDump, PrintsEachQueuedEventWithItsPlaceInTheQueue) {
  // The process id keeps test runs going on at the same time out of each other's folder; a
  // leftover folder of that name is removed first.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vandrel-dump-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::ostringstream none;
  EXPECT_EQ(DumpAnalytics(dir, none), 0);
  EXPECT_EQ(none.str(), "") << "a profile that never queued anything";
  EXPECT_FALSE(std::filesystem::exists(dir / engine::EventQueue::kFileName)) << "and the dump does not make a queue";
  {
    engine::EventQueue queue;
    std::string error;
    ASSERT_TRUE(queue.Open(dir / engine::EventQueue::kFileName, error)) << error;
    // Events e0 to e1499 take sequence numbers 1 to 1500, so the unreadable entry after them gets
    // 1501. Removing the oldest then leaves e1 to e1499 and that entry, 1500 in all.
    for (int i = 0; i < 1500; ++i) queue.Append(engine::Json{{"kind", "design"}, {"id", "e" + std::to_string(i)}}.dump());
    queue.Append("not json");
    queue.Remove({queue.Oldest(1)[0].id});
  }
  std::ostringstream out;
  EXPECT_EQ(DumpAnalytics(dir, out), 0);
  std::istringstream lines(out.str());
  std::vector<engine::Json> events;
  // Parsing throws on a line that is not JSON, so the unreadable entry must arrive wrapped in an
  // object too.
  for (std::string line; std::getline(lines, line);) events.push_back(engine::Json::parse(line));
  ASSERT_EQ(events.size(), 1500u) << "every chunk of the queue";
  // The first event left is e1 with seq 2: numbers belong to the entries and do not start again
  // after a removal.
  EXPECT_EQ(events[0], engine::Json({{"kind", "design"}, {"id", "e1"}, {"seq", 2}}));
  EXPECT_EQ(events[1498]["id"], "e1499");
  EXPECT_EQ(events.back(), engine::Json({{"unreadable", "not json"}, {"seq", 1501}}));
  std::filesystem::remove_all(dir);
}

TEST(AnalyticsDump, IsAnOptionOfItsOwn) {
  std::string error;
  const char* argv[] = {"vandrel", "--analytics-dump", "--data-dir", "/tmp/p", "--from-notification"};
  // The count of five includes the program's name, and the folder is the value of the option
  // before it.
  const auto o = ParseOptions(5, argv, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->analyticsDump);
  EXPECT_TRUE(o->fromNotification);
  EXPECT_EQ(o->dataDir, "/tmp/p");
}

}  // namespace
