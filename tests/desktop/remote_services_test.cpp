// The desktop game's remote configuration against servers on the loopback address: whatever the
// server does, the game plays on at its frame rate, the defaults hold unless good documents came,
// and the log says what happened. A good fetch is what the next start begins with.
#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/desktop/desktop_services.h"
#include "app/game_session.h"
#include "gameplay/game_play.h"
#include "platform/backend/services/loopback_server.h"
#include "platform/content/asset_store.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "remote/analytics_wrapper.h"
#include "remote/remote_config_wrapper.h"
#include "remote/third_part_asset.h"

namespace {

using Clock = std::chrono::steady_clock;
using servicestest::LoopbackHttpServer;

constexpr double kFrame = 1.0 / 60;

class RemoteServicesTest : public ::testing::Test {
 protected:
  ~RemoteServicesTest() override { std::filesystem::remove_all(dataDir); }

  struct Run {
    double longestFrame = 0;
    int frames = 0;
    double seconds = 0;
    std::string log;
  };

  // A game session with the desktop's services fetching from `address`, the ads facade's start of
  // remote configuration, and frames at 60 a second until both remote sources have answered.
  Run Play(const std::string& address, const std::function<void()>& check = {}) {
    GameOptions options;
    options.dataDir = dataDir;
    options.contentDir = engine::AssetStore::DefaultRoot();
    GameSession session(options);
    engine::ServiceConfig config;
    config.remoteConfigAddress = address;
    config.requestTimeoutSeconds = 1.5f;
    std::string error;
    const uint64_t logMark = engine::Debug::LastSequence();
    EXPECT_TRUE(session.Start(error, [&] {
      InstallDesktopServices(options, config);
      engine::GameObject* settings = engine::AssetStore::Current().LoadTemplate(ThirdPartAsset::kAssetPath);
      ThirdPartAsset::Instance = settings->GetComponent<ThirdPartAsset>();
    })) << error;
    // The first frames load the level; the game's own start is not what is measured.
    for (int i = 0; i < 600 && !(GamePlay::Instance && GamePlay::Instance->IsStageReady()); ++i) session.Frame(kFrame);
    RemoteConfigWrapper::Init();
    Run run;
    const auto start = Clock::now();
    auto answered = [&] {
      const engine::LastFetchStatus s = engine::Services::RemoteConfig().Info().lastFetchStatus;
      return s == engine::LastFetchStatus::Success || s == engine::LastFetchStatus::Failure;
    };
    for (int settle = 0; Clock::now() - start < std::chrono::seconds(4) && settle < 5; settle += answered()) {
      const auto frameStart = Clock::now();
      session.Frame(kFrame);
      const double took = std::chrono::duration<double>(Clock::now() - frameStart).count();
      run.longestFrame = std::max(run.longestFrame, took);
      ++run.frames;
      std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(kFrame));
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_TRUE(answered()) << "the fetch ended within its time limit";
    EXPECT_TRUE(GamePlay::Instance && GamePlay::Instance->IsStageReady()) << "the game plays";
    for (const engine::LogEntry& e : engine::Debug::Since(logMark)) run.log += e.text + "\n";
    if (check) check();
    return run;
  }

  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("vandrel-remote-services-" + std::to_string(::getpid()));
};

// Answers after a pause: a frame that waited for the answer would last that long. The longest
// frame allowed stays under it with room for a loaded machine's slow frames.
constexpr auto kServerPause = std::chrono::milliseconds(800);
constexpr double kLongestFrame = 0.65;

LoopbackHttpServer::Handler Answer(int status, std::string body) {
  return [=](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(kServerPause);
    response.status = status;
    response.set_content(body, "application/json");
  };
}

TEST_F(RemoteServicesTest, WhateverTheServerDoesTheGamePlaysOnAndTheDefaultsHold) {
  LoopbackHttpServer failing(Answer(500, "down for maintenance"));
  LoopbackHttpServer garbage(Answer(200, "<html>maintenance</html>"));
  servicestest::SilentServer silent;
  struct Case {
    const char* name;
    std::string address;
    const char* logged;
  } cases[] = {
      {"500", failing.address(), "HTTP 500"},
      {"garbage body", garbage.address(), "the answer is not a document set"},
      {"never answers", silent.address(), "imed out"},
      {"connection refused", servicestest::RefusingAddress(), "onnect"},
      {"no address", "", "no address is set: no network"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dataDir);
    const Run run = Play(c.address, [] {
      EXPECT_TRUE(RemoteConfigWrapper::isServiceInitialized());
      EXPECT_EQ(RemoteConfigWrapper::GetBannerOrder(), "a1,a2,f1,f2,u") << "the built-in default entry";
      int start = 0, interval = 0;
      RemoteConfigWrapper::GetInterstitialRuler(start, interval);
      EXPECT_EQ(std::make_pair(start, interval), std::make_pair(3, 15));
      EXPECT_TRUE(AnalyticsWrapper::ShowAd());
      EXPECT_EQ(AnalyticsWrapper::ParkingPopStartLevel(), 1);
    });
    EXPECT_LT(run.longestFrame, kLongestFrame) << "no frame waits for the server";
    EXPECT_GE(run.frames, static_cast<int>(run.seconds * 60 * 0.5)) << "frames kept coming at 60 a second";
    EXPECT_THAT(run.log, testing::HasSubstr("remote configuration: "));
    EXPECT_THAT(run.log, testing::HasSubstr(c.logged));
    EXPECT_THAT(run.log, testing::HasSubstr("[ads]Fetch failed for unknown reason"));
    EXPECT_THAT(run.log, testing::HasSubstr("analytics remote values: "));
  }
}

TEST_F(RemoteServicesTest, GoodDocumentsAreUsedAndTheNextStartBeginsWithThem) {
  LoopbackHttpServer good(Answer(200, R"({"documents": {"ad_banner": {"default": "u,a1"},
      "ad_inter_country": {"5|60": ["default"]}}, "values": {"show_ad": "0", "parking_lv": "2"}})"));
  const Run first = Play(good.address(), [] {
    EXPECT_EQ(RemoteConfigWrapper::GetBannerOrder(), "u,a1");
    int start = 0, interval = 0;
    RemoteConfigWrapper::GetInterstitialRuler(start, interval);
    EXPECT_EQ(std::make_pair(start, interval), std::make_pair(5, 60));
    EXPECT_FALSE(AnalyticsWrapper::ShowAd());
    EXPECT_EQ(AnalyticsWrapper::ParkingPopStartLevel(), 2);
  });
  EXPECT_THAT(first.log, testing::HasSubstr("[ads]Remote data loaded and ready"));
  EXPECT_LT(first.longestFrame, kLongestFrame);

  // The next start has no network: it begins with what was fetched, and keeps it.
  Play(servicestest::RefusingAddress(), [] {
    EXPECT_EQ(RemoteConfigWrapper::GetBannerOrder(), "u,a1");
    EXPECT_FALSE(AnalyticsWrapper::ShowAd());
  });
}

}  // namespace
