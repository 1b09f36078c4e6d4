// The uploader against a collector on the loopback address: queued events leave only when the
// collector took them, each is delivered once, failures are retried after growing pauses, and a
// collector that never answers does not hold up the end of a session.
#include "platform/backend/services/analytics_uploader.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <set>

#include "loopback_server.h"
#include "platform/content/json.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/event_queue.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Json;
using servicestest::LoopbackHttpServer;

// The fixture's queue and the uploader under test work on the same file: a test appends through
// `queue`, the uploader finds the file through Settings, and queue.Count() falls as delivered
// events are removed.
class AnalyticsUploaderTest : public ::testing::Test {
 protected:
  AnalyticsUploaderTest() {
    // The directory has to exist before the queue's file can be created in it.
    std::filesystem::create_directories(dir);
    std::string error;
    // EXPECT, because the ASSERT macros return from the function and a constructor does not allow
    // that.
    EXPECT_TRUE(queue.Open(file, error)) << error;
  }
  ~AnalyticsUploaderTest() override { std::filesystem::remove_all(dir); }

  // Pauses are kept to fractions of a second so that retries fit into a test, and the batch size
  // of 3 is small enough for seven events to need several posts.
  engine::UploaderSettings Settings(const std::string& address) {
    engine::UploaderSettings s;
    s.address = address;
    s.queueFile = file;
    s.batchSize = 3;
    s.timeoutSeconds = 1;
    s.firstRetrySeconds = 0.05;
    s.longestRetrySeconds = 0.2;
    s.idleSeconds = 5;
    return s;
  }
  // Both ends are included: Queue(1, 7) appends e1 to e7, and Queue(8, 8) appends e8 alone.
  void Queue(int from, int to) {
    for (int i = from; i <= to; ++i) queue.Append(Json{{"kind", "design"}, {"id", "e" + std::to_string(i)}}.dump());
  }
  // Steps frames (so the uploader's log lines arrive) until `done` or `seconds` pass.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && Clock::now() < until) {
      engine.Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more step after the loop, whichever way it ended, brings in log lines written since the
    // last one. The condition is then asked again, so success right at the deadline still counts.
    engine.Step(1.0 / 60);
    return done();
  }
  // The events the collector was sent, by their ids, in the order sent.
  static std::vector<std::string> Delivered(const std::vector<std::string>& bodies) {
    std::vector<std::string> ids;
    for (const std::string& body : bodies) {
      const Json doc = Json::parse(body);
      for (const Json& e : doc["events"]) ids.push_back(e["id"]);
    }
    return ids;
  }

  engine::Engine engine;
  // The process id keeps test processes running at the same time out of each other's directories.
  // `file` is built from `dir`, so `dir` must stay declared before it.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vandrel-uploader-" + std::to_string(::getpid()));
  std::filesystem::path file = dir / engine::EventQueue::kFileName;
  engine::EventQueue queue;
};

TEST_F(AnalyticsUploaderTest, EveryQueuedEventIsPostedOnceInOrderInBatchesAndThenRemoved) {
  // 204 has no body and is not 200, yet it must count as taken.
  LoopbackHttpServer collector([](const httplib::Request&, httplib::Response& r) { r.status = 204; });
  // All seven are queued before the uploader exists, so the first batch is sure to be a full one
  // of three.
  Queue(1, 7);
  engine::AnalyticsUploader uploader(Settings(collector.address("/events")));
  ASSERT_TRUE(RunUntil([&] { return queue.Count() == 0; }, 5));
  Queue(8, 8);
  uploader.Wake();
  ASSERT_TRUE(RunUntil([&] { return queue.Count() == 0; }, 5)) << "a wake sends new events at once";
  const std::vector<std::string> bodies = collector.bodies();
  EXPECT_THAT(Delivered(bodies), testing::ElementsAre("e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8"));
  EXPECT_EQ(Json::parse(bodies[0])["events"].size(), 3u);
  const Json first = Json::parse(bodies[0])["events"][0];
  EXPECT_EQ(first["kind"], "design");
  EXPECT_TRUE(first["seq"].is_number_integer()) << "each event carries its queue position";
}

TEST_F(AnalyticsUploaderTest, RefusedBatchesStayQueuedAndAreSentAgainAfterGrowingPauses) {
  std::mutex mutex;
  // Filled by the collector's handler while the test runs, hence the mutex. Both are declared
  // before the collector so that they outlive the handler that refers to them.
  std::vector<Clock::time_point> tries;
  LoopbackHttpServer collector([&](const httplib::Request&, httplib::Response& r) {
    std::lock_guard lock(mutex);
    tries.push_back(Clock::now());
    // The size already includes this try, so tries 1 to 3 are refused and the fourth is accepted.
    r.status = tries.size() <= 3 ? 503 : 200;
  });
  const uint64_t logMark = engine::Debug::LastSequence();
  Queue(1, 2);
  engine::AnalyticsUploader uploader(Settings(collector.address("/events")));
  ASSERT_TRUE(RunUntil([&] { return queue.Count() == 0; }, 5));
  EXPECT_THAT(Delivered(collector.bodies()), testing::ElementsAre("e1", "e2", "e1", "e2", "e1", "e2", "e1", "e2"))
      << "the same batch each time";
  std::lock_guard lock(mutex);
  ASSERT_EQ(tries.size(), 4u);
  const auto gap = [&](size_t i) { return std::chrono::duration<double>(tries[i] - tries[i - 1]).count(); };
  // The pause doubles from 0.05 to 0.1 and reaches the longest allowed, 0.2. Only lower bounds are
  // checked, since a busy machine can stretch a pause but not shorten it.
  EXPECT_GE(gap(1), 0.05);
  EXPECT_GE(gap(2), 0.1);
  EXPECT_GE(gap(3), 0.2);
  std::string log;
  for (const engine::LogEntry& e : engine::Debug::Since(logMark)) log += e.text + "\n";
  EXPECT_THAT(log, testing::HasSubstr("HTTP 503; 2 events kept, sent again in 0.05 s"));
}

TEST_F(AnalyticsUploaderTest, WithoutACollectorTheEventsWait) {
  Queue(1, 4);
  {
    engine::AnalyticsUploader uploader(Settings(servicestest::RefusingAddress()));
    // The condition is never true, so this runs for the whole 0.3 seconds, enough for retries
    // after 0.05 and 0.1. The block then ends the uploader before the events are counted.
    RunUntil([] { return false; }, 0.3);
  }
  EXPECT_EQ(queue.Count(), 4u);
}

TEST_F(AnalyticsUploaderTest, AnUploaderThatGoesWhileTheCollectorSaysNothingDoesNotWaitForIt) {
  servicestest::SilentServer silent;
  Queue(1, 1);
  const auto start = Clock::now();
  {
    engine::UploaderSettings settings = Settings(silent.address());
    // Far above the 1.5 seconds allowed below, so a destructor that sat out the request's timeout
    // would fail the test.
    settings.timeoutSeconds = 5;
    engine::AnalyticsUploader uploader(settings);
    // Gives the uploader time to get into its request before it is destroyed.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.5);
  EXPECT_EQ(queue.Count(), 1u);
}

}  // namespace
