// The analytics SDK of the game: remote values across runs, and every event kept in the durable
// queue as it was sent.
#include "platform/services/analytics_client.h"

#include <gmock/gmock.h>

#include "platform/content/json.h"
#include "services_fixture.h"

namespace {

using engine::Json;
using servicestest::QueuedSource;

class AnalyticsClientTest : public servicestest::ServicesTest {
 protected:
  // Each client reads and writes the same cache file in dataDir, so a second client stands for the
  // next run of the game. Without a queue the events are still available through EventsSince.
  std::unique_ptr<engine::AnalyticsClient> Client(std::shared_ptr<QueuedSource> source,
                                                  std::unique_ptr<engine::EventQueue> queue = nullptr) {
    return std::make_unique<engine::AnalyticsClient>(
        source, std::make_shared<engine::RemoteCache>(dataDir / "remote_config.json"), std::move(queue));
  }
  // Opens the same database file on each call, so a test can read back what an earlier client
  // stored.
  std::unique_ptr<engine::EventQueue> Queue(int64_t capacity = 10000) {
    auto queue = std::make_unique<engine::EventQueue>();
    std::string error;
    EXPECT_TRUE(queue->Open(dataDir / "analytics.sqlite", error, capacity)) << error;
    return queue;
  }
};

TEST_F(AnalyticsClientTest, RemoteValuesAreReadyWhenFetchedAndKeptForTheNextRun) {
  auto source = std::make_shared<QueuedSource>();
  source->outcomes.push_back(QueuedSource::Fetched({{}, {{"show_ad", "0"}}}));
  auto first = Client(source);
  int updates = 0;
  first->SubscribeRemoteConfigsUpdated([&] { ++updates; });
  // Starts the fetch, whose outcome arrives with the next frame. Until then the client is not
  // ready and answers with the caller's default.
  first->Initialize();
  EXPECT_FALSE(first->IsRemoteConfigsReady());
  EXPECT_EQ(first->GetRemoteConfigsValueAsString("show_ad", "1"), "1");
  Frames(1);
  EXPECT_TRUE(first->IsRemoteConfigsReady());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(first->GetRemoteConfigsValueAsString("show_ad", "1"), "0");
  EXPECT_EQ(first->GetRemoteConfigsValueAsString("other", "x"), "x");
  first.reset();

  auto offline = std::make_shared<QueuedSource>();
  offline->outcomes.push_back(QueuedSource::Failed("no network"));
  auto second = Client(offline);
  // The cached values make the client ready at once. The failed fetch in the following frame must
  // leave them as they are, so "show_ad" is still "0" and not the default "1".
  second->Initialize();
  EXPECT_TRUE(second->IsRemoteConfigsReady()) << "the last run's values, before this run's fetch";
  Frames(1);
  EXPECT_EQ(second->GetRemoteConfigsValueAsString("show_ad", "1"), "0");
  EXPECT_THAT(NewLog(), testing::HasSubstr("analytics remote values: no network; the values kept from the last run stay"));
}

TEST_F(AnalyticsClientTest, EventsGoToTheQueueAsSentWithTheirLocalTime) {
  // A fixed clock makes the stored time an exact text that can be compared.
  engine::WallClock::SetVirtual(engine::LocalTime(std::chrono::local_days{std::chrono::year{2026} / 3 / 3}));
  auto client = Client(std::make_shared<QueuedSource>(), Queue());
  client->NewDesignEvent("homepage:enter");
  client->NewProgressionEvent(engine::ProgressionStatus::Complete, {"continuePage2", "0", "12"});
  client->NewResourceEvent(engine::ResourceFlow::Sink, "gold", 250, "skin", "skin_7");
  client->NewResourceEvent(engine::ResourceFlow::Source, "chance", 1.5f, "bonus", "x");
  // The client owns its queue, so destroying it also lets go of the database before Queue() opens
  // it again.
  client.reset();
  const std::vector<engine::QueuedEvent> stored = Queue()->Oldest(10);
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(Json::parse(stored[0].body),
            Json({{"kind", "design"}, {"id", "homepage:enter"}, {"time", "2026-03-03T00:00:00"}}));
  EXPECT_EQ(Json::parse(stored[1].body)["strings"], Json({"continuePage2", "0", "12"}));
  // Compares the written text, because as numbers 250 and 250.0 would be equal.
  EXPECT_EQ(Json::parse(stored[2].body)["amount"].dump(), "250") << "a whole amount is an integer";
  EXPECT_EQ(Json::parse(stored[3].body)["amount"].get<double>(), 1.5);
  EXPECT_LT(stored[0].id, stored[1].id);
}

TEST_F(AnalyticsClientTest, AFullQueueDropsTheOldestAndSaysSo) {
  auto client = Client(std::make_shared<QueuedSource>(), Queue(3));
  // With room for three, e4 pushes out e1 and e5 pushes out e2. The message looked for below is
  // the one for the first drop.
  for (int i = 1; i <= 5; ++i) client->NewDesignEvent("e" + std::to_string(i));
  EXPECT_THAT(NewLog(), testing::HasSubstr("analytics queue: full; the oldest events are dropped (1 so far in this run)"));
  client.reset();
  std::vector<std::string> ids;
  for (const engine::QueuedEvent& e : Queue(3)->Oldest(10)) ids.push_back(Json::parse(e.body)["id"]);
  EXPECT_THAT(ids, testing::ElementsAre("e3", "e4", "e5"));
}

TEST_F(AnalyticsClientTest, TheSentEventsAreKeptInOrderForReaders) {
  auto client = Client(std::make_shared<QueuedSource>());
  client->NewNamedEvent("[qv]init ads");
  client->NewActivationEvent();
  const std::vector<engine::SentEvent> all = client->EventsSince(0);
  ASSERT_EQ(all.size(), 2u);
  // The whole text is compared, so the order of the members counts. It carries no time, unlike the
  // bodies stored in the queue.
  EXPECT_EQ(all[0].json, R"({"kind":"named","name":"[qv]init ads"})");
  EXPECT_EQ(all[1].json, R"({"kind":"activation"})");
  // The given sequence is itself left out: starting from the first event returns just the second.
  EXPECT_EQ(client->EventsSince(all[0].sequence).size(), 1u);
}

}  // namespace
