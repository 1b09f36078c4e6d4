// The remote-configuration service on a document source: what it answers before and after a
// fetch, what the next run starts with, and when it does not ask again.
#include "platform/services/remote_config_client.h"

#include <gmock/gmock.h>

#include "services_fixture.h"

namespace {

using engine::FetchTaskState;
using engine::LastFetchStatus;
using servicestest::QueuedSource;

class RemoteConfigClientTest : public servicestest::ServicesTest {
 protected:
  // Each client gets its own cache object on the same file, so making a second client plays the
  // part of the next run.
  std::unique_ptr<engine::RemoteConfigClient> Client(std::shared_ptr<QueuedSource> source) {
    return std::make_unique<engine::RemoteConfigClient>(
        source, std::make_shared<engine::RemoteCache>(dataDir / "remote_config.json"), nullptr);
  }
  // QueuedSource posts its answer to the main thread, so one frame is enough to deliver it. If no
  // answer comes, the expectation fails and Canceled is returned, which keeps the caller from
  // reading an empty optional. The default lifetime of 0 accepts no earlier fetch as fresh enough.
  FetchTaskState FetchNow(engine::RemoteConfigService& client, double cacheSeconds = 0) {
    std::optional<FetchTaskState> state;
    client.Fetch(cacheSeconds, [&](FetchTaskState s) { state = s; });
    Frames(1);
    EXPECT_TRUE(state);
    return state.value_or(FetchTaskState::Canceled);
  }
};

TEST_F(RemoteConfigClientTest, ValuesComeFromTheDefaultsUntilAFetchIsActivated) {
  auto source = std::make_shared<QueuedSource>();
  source->outcomes.push_back(QueuedSource::Fetched({{{"ad_banner", "remote"}}, {}}));
  auto client = Client(source);
  client->SetDefaults({{"ad_banner", "local"}, {"ad_inter", "local inter"}}, [] {});
  EXPECT_EQ(client->Info().lastFetchStatus, LastFetchStatus::None);
  std::optional<FetchTaskState> state;
  client->Fetch(0, [&](FetchTaskState s) { state = s; });
  // The answer is posted but no frame has run yet, so the fetch is still under way.
  EXPECT_EQ(client->Info().lastFetchStatus, LastFetchStatus::Pending);
  Frames(1);
  EXPECT_EQ(state, FetchTaskState::Completed);
  EXPECT_EQ(client->Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(client->GetString("ad_banner"), "local") << "fetched, not yet activated";
  bool changed = false;
  client->Activate([&](bool c) { changed = c; });
  Frames(1);
  EXPECT_TRUE(changed);
  EXPECT_EQ(client->GetString("ad_banner"), "remote");
  // A key the fetched set lacks still falls back to its default, and a key found in neither gives
  // an empty string.
  EXPECT_EQ(client->GetString("ad_inter"), "local inter");
  EXPECT_EQ(client->GetString("nothing"), "");
}

TEST_F(RemoteConfigClientTest, TheNextRunStartsWithTheActivatedValuesAndAFailedFetchKeepsThem) {
  {
    auto source = std::make_shared<QueuedSource>();
    source->outcomes.push_back(QueuedSource::Fetched({{{"ad_banner", "remote"}}, {}}));
    auto client = Client(source);
    FetchNow(*client);
    // No callback is passed and no frame follows, so the activated values must be in the file by
    // the time this client is gone.
    client->Activate({});
  }
  auto source = std::make_shared<QueuedSource>();
  source->outcomes.push_back(QueuedSource::Failed("HTTP 500"));
  auto client = Client(source);
  client->SetDefaults({{"ad_banner", "local"}}, [] {});
  // The default was set after the client was made, yet the value activated in the earlier run
  // takes precedence over it.
  EXPECT_EQ(client->GetString("ad_banner"), "remote") << "before this run's fetch";
  EXPECT_EQ(FetchNow(*client), FetchTaskState::Faulted);
  EXPECT_EQ(client->Info().lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(client->Info().lastFetchFailureReason, engine::FetchFailureReason::Error);
  EXPECT_EQ(client->GetString("ad_banner"), "remote");
  EXPECT_THAT(NewLog(), testing::HasSubstr("remote configuration: HTTP 500; the values in use stay"));
}

TEST_F(RemoteConfigClientTest, ARecentFetchOrAThrottleIsAnsweredWithoutAskingAgain) {
  // With a virtual clock, the age of a fetch and the end of a throttle depend on the frames run
  // and not on how fast the test executes.
  engine::WallClock::SetVirtual(engine::LocalTime(std::chrono::local_days{std::chrono::year{2026} / 1 / 1}));
  auto source = std::make_shared<QueuedSource>();
  source->outcomes.push_back(QueuedSource::Fetched({{{"k", "1"}}, {}}));
  auto client = Client(source);
  FetchNow(*client);
  // The last fetch is about one frame old, far below 3600 s, so the client answers Completed by
  // itself. No outcome is queued at this point, so asking the source would never end.
  EXPECT_EQ(FetchNow(*client, 3600), FetchTaskState::Completed);
  EXPECT_EQ(source->fetches, 1) << "younger than the cache lifetime";
  // The outcome carries the moment until which the client must not ask again, here 30 s ahead.
  source->outcomes.push_back({engine::FetchOutcomeKind::Throttled, {}, "HTTP 429",
                              engine::WallClock::Now() + std::chrono::seconds(30)});
  EXPECT_EQ(FetchNow(*client, 0), FetchTaskState::Faulted);
  EXPECT_EQ(source->fetches, 2);
  EXPECT_EQ(client->Info().lastFetchFailureReason, engine::FetchFailureReason::Throttled);
  EXPECT_EQ(FetchNow(*client, 0), FetchTaskState::Faulted) << "still throttled";
  EXPECT_EQ(source->fetches, 2);
  // 31 seconds of frames pass the 30 s limit, so the next fetch reaches the source again.
  Frames(60 * 31);
  source->outcomes.push_back(QueuedSource::Fetched({{{"k", "2"}}, {}}));
  EXPECT_EQ(FetchNow(*client, 0), FetchTaskState::Completed) << "the throttle is over";
  EXPECT_EQ(source->fetches, 3);
}

TEST_F(RemoteConfigClientTest, AReportForAServiceThatIsGoneIsDropped) {
  auto source = std::make_shared<QueuedSource>();
  source->outcomes.push_back(QueuedSource::Fetched({}));
  bool reported = false;
  {
    auto client = Client(source);
    // The answer is already posted when the client is destroyed at the end of this block. The
    // frames below still run it, and it must neither touch the client nor call the callback.
    client->Fetch(0, [&](FetchTaskState) { reported = true; });
  }
  Frames(2);
  EXPECT_FALSE(reported);
}

}  // namespace
