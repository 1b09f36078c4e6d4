// Remote configuration as the ads code reads it: the start-up sequence and its log, the order
// documents selected by country, and what a bad document falls back to.
#include <gmock/gmock.h>

#include "platform/core/main_thread.h"
#include "platform/services/remote_config_client.h"
#include "remote/logger.h"
#include "remote_fixture.h"

namespace {

using engine::Json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

// Takes the remote configuration from Init through the dependency check, the fetch and the
// activation to the order strings the ads code asks for. A test sets the settings, installs
// services with a scripted or fixed fetch, runs StartRemoteConfig and then reads an order; some
// read without Init to get the built-in texts. An order comes from the fetched document or the
// local one, by the country's member or else "default", and falls back to default_config when
// neither can be used. The recorded events tell which source served a read, so start-up events and
// log lines are drained before the read under test.
class RemoteConfigTest : public remotetest::RemoteTest {};

// A source whose one fetch ends as given.
class FixedSource : public engine::DocumentSource {
 public:
  // Takes a finished outcome, so a test can choose endings such as throttled or cancelled.
  explicit FixedSource(engine::FetchOutcome outcome) : outcome_(std::move(outcome)) {}
  void Fetch(std::function<void(const engine::FetchOutcome&)> done) override {
    // Posting makes the answer arrive after Fetch has returned, as a real one would. The callback
    // and a copy of the outcome travel with the posted work, so it does not refer back to this
    // source.
    engine::MainThread::Post([done = std::move(done), o = outcome_] { done(o); });
  }

 private:
  engine::FetchOutcome outcome_;
};

TEST_F(RemoteConfigTest, WithNoNetworkTheDefaultsAreRegisteredTheFetchFailsAndOrdersAreTheBuiltInOnes) {
  UseServices(std::nullopt, engine::ScriptedFetch::Ok, "TR");
  StartRemoteConfig();
  EXPECT_TRUE(RemoteConfigWrapper::isServiceInitialized());
  EXPECT_EQ(RemoteConfigWrapper::dependencyStatus(), engine::DependencyStatus::Available);
  // A superset is asked for because the start may log further lines.
  EXPECT_THAT(NewLog(), IsSupersetOf({"[ads]RemoteConfig configured and ready!", "[ads]Fetching data...",
                                      "[ads]Fetch encountered an error.", "[ads]Fetch failed for unknown reason"}));
  // This also consumes the start-up event, leaving just the reads' own events for the check below.
  EXPECT_THAT(NewEvents(), ElementsAre(Named("[qv]init ads")));

  EXPECT_EQ(RemoteConfigWrapper::GetInterstitialOrder(), "f2,f1,u,a1,a2") << "the built-in text's tr entry";
  EXPECT_EQ(RemoteConfigWrapper::GetRewardedVideoOrder(AdPlacement::SkinReward), "f2,u,f1,a1,a2,a3,f3");
  // The event is sent per read and not once per run: two reads, two events.
  EXPECT_THAT(NewEvents(), ElementsAre(Named("local ad config"), Named("local ad config")));
  EXPECT_THAT(NewLog(), testing::Contains("[ads]got local config"));
}

TEST_F(RemoteConfigTest, AFetchedDocumentWithOnlyADefaultServesEveryCountryAsARemoteRead) {
  // None of these countries is named in the document, so each has to end at its "default" member.
  for (const char* country : {"TR", "us", "BR"}) {
    SCOPED_TRACE(country);
    UseDocuments({{"ad_banner", R"({"default": "u,a1"})"}}, country);
    StartRemoteConfig();
    // Drops what the start recorded, so that the exact event check below sees the one read.
    NewEvents();
    NewLog();
    EXPECT_EQ(RemoteConfigWrapper::GetBannerOrder(), "u,a1");
    EXPECT_THAT(NewEvents(), ElementsAre(Named("remote ad config")));
    EXPECT_THAT(NewLog(), testing::Contains("[ads]got remote config"));
  }
}

// The built-in tables name different countries: the banner text has "us" but no "cn", the
// interstitial text "cn" but no "us". A US device therefore gets its own banner order and the
// default interstitial one, and a device in China the reverse.
TEST_F(RemoteConfigTest, TheCountryPicksItsMemberAndAnythingElseTheDefault) {
  struct Case {
    std::optional<std::string> country;  // none: the device has no locale
    const char* banner;
    const char* interstitial;
  } cases[] = {
      {"TR", "a1,a2,f1,f2,u", "f2,f1,u,a1,a2"},
      {"us", "a2,a1,f1,f2,u", "a2,a1,f1,f2,u"},
      {"CN", "a1,a2,f1,f2,u", "u,f2,a1,a2,f1"},
      {"DE", "a1,a2,f1,f2,u", "a2,a1,f1,f2,u"},
      {"  ", "a1,a2,f1,f2,u", "a2,a1,f1,f2,u"},
      {std::nullopt, "a1,a2,f1,f2,u", "a2,a1,f1,f2,u"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country.value_or("(no locale)"));
    UseServices(std::nullopt, engine::ScriptedFetch::Ok, c.country);
    // Init has not been called for these services, so both reads come from the built-in texts.
    EXPECT_EQ(RemoteConfigWrapper::GetBannerOrder(), c.banner);
    EXPECT_EQ(RemoteConfigWrapper::GetInterstitialOrder(), c.interstitial);
  }
  UseServices(std::nullopt, engine::ScriptedFetch::Ok, std::nullopt);
  // The loop above logged too; without this the exact match on one line would fail.
  NewLog();
  EXPECT_EQ(RemoteConfigWrapper::GetISOCode(), "unknown");
  EXPECT_THAT(NewLog(), ElementsAre("[ads]locale null"));
  UseServices(std::nullopt, engine::ScriptedFetch::Ok, "TR");
  EXPECT_EQ(RemoteConfigWrapper::GetISOCode(), "TR") << "not lower-cased here";
  EXPECT_THAT(NewLog(), ElementsAre("[ads]Android lang: en_TR"));
}

TEST_F(RemoteConfigTest, ADocumentThatCannotBeReadGivesTheDefaultConfigAndALocalRead) {
  // No order text contains this word, so getting it back proves that default_config was used.
  settings->default_config = "fallback";
  struct Case {
    const char* document;
    std::vector<Json> events;
    const char* logged;  // part of the error line, or "" when nothing is wrong with the text
  } cases[] = {
      {"not json", {Named("local ad config")}, "GetConfigStr: "},
      {"[\"us\"]", {Named("local ad config")}, "expected a JSON object"},
      {R"({"us": 5, "default": "a1"})", {Named("remote ad config"), Named("local ad config")}, "\"us\" is not a string"},
      {R"({"default": null, "local": ""})", {Named("local ad config"), Named("local ad config")}, "\"default\" is not a string"},
      {R"({"de": "a1"})", {Named("remote ad config"), Named("local ad config")}, ""},
  };
  // The device is in the US in every case. A text that is no JSON object sends one local event. A
  // "us" of 5 sends the remote event first and the local one once the value proves unusable;
  // {"de": "a1"} sends the same pair but logs no error, since a country without an entry is not a
  // broken text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    UseDocuments({{"ad_inter", c.document}});
    StartRemoteConfig();
    NewEvents();
    NewLog();
    EXPECT_EQ(RemoteConfigWrapper::GetInterstitialOrder(), "fallback");
    // Compares the whole list, so the order and the number of events count as well as their names.
    EXPECT_EQ(NewEvents(), c.events);
    const std::vector<std::string> log = NewLog();
    if (*c.logged) {
      EXPECT_THAT(log, testing::Contains(HasSubstr(c.logged)));
    }
  }
}

TEST_F(RemoteConfigTest, EachPlacementReadsItsKey) {
  // One distinct letter per document shows which key a read went to.
  UseDocuments({{"ad_banner", R"({"default": "b"})"}, {"ad_inter", R"({"default": "i"})"},
                {"ad_config", R"({"default": "r"})"}});
  StartRemoteConfig();
  EXPECT_EQ(RemoteConfigWrapper::GetBannerOrder(), "b");
  EXPECT_EQ(RemoteConfigWrapper::GetInterstitialOrder(), "i");
  // The three reward placements share one key and so one order.
  for (AdPlacement p : {AdPlacement::CoinReward, AdPlacement::Retry, AdPlacement::SkinReward}) {
    EXPECT_EQ(RemoteConfigWrapper::GetRemoteConfigKey(p), "ad_config");
    EXPECT_EQ(RemoteConfigWrapper::GetRewardedVideoOrder(p), "r");
  }
  EXPECT_EQ(RemoteConfigWrapper::GetRemoteConfigKey(AdPlacement::Banner), "ad_banner");
  // The key follows the placement passed in, not the function's name: an interstitial placement
  // reads "ad_inter" here too.
  EXPECT_EQ(RemoteConfigWrapper::GetRewardedVideoOrder(AdPlacement::Interstitial), "i");
}

TEST_F(RemoteConfigTest, SwitchedOffInTheSettingsTheServiceNeverStartsAndOrdersAreLocal) {
  settings->EnableRemoteConfig = false;
  // The document is there to be fetched, so getting the local order shows that it was not
  // consulted.
  UseDocuments({{"ad_banner", R"({"default": "u,a1"})"}});
  RemoteConfigWrapper::Init();
  // Gives a service that started in spite of the switch time to show itself.
  Frames(10);
  EXPECT_FALSE(RemoteConfigWrapper::isServiceInitialized());
  EXPECT_EQ(RemoteConfigWrapper::GetBannerOrder(), "a2,a1,f1,f2,u") << "the settings' us entry";
  EXPECT_THAT(NewEvents(), testing::IsEmpty()) << "nothing is recorded in the event log of a service not started";
}

TEST_F(RemoteConfigTest, UnresolvedDependenciesAreLoggedWithTheirStatusAndKeepTheServiceDown) {
  // Built by hand because UseServices has no parameter for the dependency status.
  engine::ServiceDrivers drivers;
  drivers.dependencies = engine::DependencyStatus::UnavailableMissing;
  engine::Services::Install(std::move(drivers));
  // The status before the check differs from the scripted one, so the change seen later proves
  // that the check ran and reported.
  EXPECT_EQ(RemoteConfigWrapper::dependencyStatus(), engine::DependencyStatus::UnavailableOther) << "before the check";
  RemoteConfigWrapper::Init();
  Frames(5);
  EXPECT_EQ(RemoteConfigWrapper::dependencyStatus(), engine::DependencyStatus::UnavailableMissing);
  EXPECT_FALSE(RemoteConfigWrapper::isServiceInitialized());
  EXPECT_THAT(NewLog(), testing::Contains("[ads]Could not resolve all RemoteConfig dependencies: UnavailableMissing"));
}

TEST_F(RemoteConfigTest, AFetchThatEndsBadlySaysHowAndKeepsTheDefaults) {
  // One o'clock in the afternoon of 3 March 2026 in local time, which the log has to print as
  // 2026-03-03T13:00:00.
  const auto until = engine::LocalTime(std::chrono::local_days{std::chrono::year{2026} / 3 / 3}) + std::chrono::hours{13};
  struct Case {
    engine::FetchOutcome outcome;
    std::vector<std::string> lines;
  } cases[] = {
      {{engine::FetchOutcomeKind::Throttled, {}, "HTTP 429", until},
       {"[ads]Fetch encountered an error.", "[ads]Fetch throttled until 2026-03-03T13:00:00"}},
      {{engine::FetchOutcomeKind::Canceled, {}, "stopped", {}}, {"[ads]Fetch canceled."}},
      {{engine::FetchOutcomeKind::Failed, {}, "HTTP 500", {}},
       {"[ads]Fetch encountered an error.", "[ads]Fetch failed for unknown reason"}},
  };
  UseServices(std::nullopt);  // a device in the US
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome.problem);
    // Swaps in a client with the fixed outcome; the locale installed above stays, which is why the
    // banner order at the end of the loop is the us entry.
    engine::Services::Install(std::make_unique<engine::RemoteConfigClient>(
        std::make_shared<FixedSource>(c.outcome), nullptr, nullptr));
    // The banner read of the previous round logged after the last drain; its lines must not count
    // for this case.
    NewLog();
    StartRemoteConfig();
    const std::vector<std::string> log = NewLog();
    EXPECT_THAT(log, IsSupersetOf(c.lines));
    // The superset check alone would let a success line pass beside the failure.
    EXPECT_THAT(log, testing::Not(testing::Contains(HasSubstr("Remote data loaded"))));
    EXPECT_THAT(log, testing::Contains(HasSubstr(c.outcome.problem))) << "the service says what went wrong";
    EXPECT_EQ(RemoteConfigWrapper::GetBannerOrder(), "a2,a1,f1,f2,u");
  }
}

TEST_F(RemoteConfigTest, AGoodFetchIsActivatedAndItsTimeLogged) {
  // The clock is fixed before the fetch runs, so the logged fetch time can be compared as exact
  // text.
  engine::WallClock::SetVirtual(engine::LocalTime(std::chrono::local_days{std::chrono::year{2026} / 3 / 3}) +
                                std::chrono::hours{9});
  UseDocuments({{"ad_banner", R"({"us": "f1"})"}});
  StartRemoteConfig();
  EXPECT_THAT(NewLog(), IsSupersetOf({"[ads]Fetch completed successfully!",
                                      "[ads]Remote data loaded and ready (last fetch time 2026-03-03T09:00:00)."}));
  // The built-in us entry starts with a2, so "f1" shows that the fetched document was activated.
  EXPECT_EQ(RemoteConfigWrapper::GetBannerOrder(), "f1");
}

TEST_F(RemoteConfigTest, ALoggerSwitchedOffWritesNothingAndAToastGoesToTheLog) {
  // Reverses what the fixture switched on, and has to come before the start so that the start-up
  // lines are covered.
  settings->ShowDetailAdLog = false;
  UseServices(std::nullopt);
  StartRemoteConfig();
  EXPECT_THAT(NewLog(), testing::Not(testing::Contains(HasSubstr("[ads]"))));
  // Detailed logging is still off, so the single line shows that the toast has a switch of its
  // own.
  settings->ShowAndroidToast = true;
  Logger::Log("hello");
  EXPECT_THAT(NewLog(), ElementsAre("toast: hello"));
}

}  // namespace
