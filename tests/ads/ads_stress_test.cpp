// Many requests against an ad network whose notifications come from its own thread at random
// moments: every callback arrives exactly once and no task is left behind. Built on its own with
// the thread sanitizer too (VANDREL_TSAN).
#include <chrono>
#include <map>
#include <thread>

#include "platform/core/random.h"
#include "tests/ads/ads_fixture.h"

using namespace adstest;
using engine::AdKind;
using engine::AdOutcome;

namespace {

constexpr int kRequests = 10000;
constexpr int kUnitsPerPlacement = 3;

// One placement with its own request in flight at a time: a unit serves one task at a time, and a
// second request on a busy unit would take over its reports by design.
struct Lane {
  AdPlacement placement;
  AdKind kind;
  std::vector<std::string> units;
  bool busy = false;
};

class AdsStressTest : public AdsTest {
 protected:
  AdsStressTest() {
    echo = engine::Debug::Echo();
    engine::Debug::SetEcho(false);
    asset->ShowDetailAdLog = false;
  }
  ~AdsStressTest() override { engine::Debug::SetEcho(echo); }

  // Every placement gets units of its own, ids in the parameter set's form.
  void GiveEveryPlacementUnits() {
    sdkSettings->Mediation.Units.clear();
    int serial = 0;
    for (int p = 0; p <= static_cast<int>(AdPlacement::SkinReward); ++p) {
      const auto placement = static_cast<AdPlacement>(p);
      const AdKind kind = placement == AdPlacement::Banner         ? AdKind::Banner
                          : placement == AdPlacement::Interstitial ? AdKind::Interstitial
                                                                   : AdKind::RewardedVideo;
      Lane lane{placement, kind, {}};
      const int count = kind == AdKind::Banner ? 1 : kUnitsPerPlacement;
      for (int u = 0; u < count; ++u) {
        char id[16];
        std::snprintf(id, sizeof id, "b%013x", 0x57e55000 + ++serial);
        lane.units.push_back(id);
      }
      sdkSettings->Mediation.Units.push_back({placement, lane.units});
      lanes.push_back(std::move(lane));
    }
  }

  // Random fill, load time, outcome, show time and repeats for the lane's units.
  void Shuffle(const Lane& lane) {
    engine::AdSimulatorSettings s;
    for (const std::string& unit : lane.units) {
      engine::AdBehaviour& b = s.units[unit];
      b.ready = random.Value() < 0.7f;
      b.loadSeconds = random.Range(0, 3) * 0.02;
      b.showSeconds = random.Range(0, 4) * 0.02;
      b.duplicate = random.Value() < 0.2f;
      const int pick = random.Range(0, 3);
      b.outcome = lane.kind == AdKind::RewardedVideo ? (pick == 0 ? AdOutcome::Rewarded : pick == 1 ? AdOutcome::ClosedEarly : AdOutcome::Failed)
                                                    : (pick == 2 ? AdOutcome::Failed : AdOutcome::Shown);
    }
    sim->ApplySettings(s);
  }

  void Request(Ads& ads, Lane& lane, int id) {
    lane.busy = true;
    AdCallback callback = [this, &lane, id](bool succ, bool rewarded, Advertiser ad) {
      ++deliveries[id];
      lane.busy = false;
      if (rewarded && !succ) ++inconsistent;
      if (succ != (ad == Advertiser::Mediation)) ++inconsistent;
      if (rewarded && lane.kind != AdKind::RewardedVideo) ++inconsistent;
      rewardedCount += rewarded;
      shownCount += succ;
    };
    if (lane.kind == AdKind::Banner) {
      ads.ShowBanner(std::move(callback));
    } else if (lane.kind == AdKind::Interstitial) {
      ads.ShowInterstitial(std::move(callback));
    } else {
      ads.ShowRewardedVideo(std::move(callback), lane.placement);
    }
  }

  bool echo = true;
  std::vector<Lane> lanes;
  engine::RandomGenerator random{20261223};
  std::map<int, int> deliveries;
  int inconsistent = 0, rewardedCount = 0, shownCount = 0;
};

TEST_F(AdsStressTest, TenThousandRequestsAgainstAThreadedNetworkEachCallBackExactlyOnce) {
  GiveEveryPlacementUnits();
  sim->SetDelivery(engine::AdNetworkSimulator::Delivery::FreeRunning, 7);
  Ads& ads = StartFacade();
  // Frames run much faster than a game's, about as fast as the network's pauses, so a
  // notification lands in any frame; the limit is on real time.
  const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int issued = 0;
  while (static_cast<int>(deliveries.size()) < kRequests && std::chrono::steady_clock::now() < giveUpAt) {
    for (Lane& lane : lanes) {
      if (lane.busy || issued == kRequests) continue;
      Shuffle(lane);
      Request(ads, lane, issued++);
    }
    Frames(1);
    // A breath for the network's thread, so that most ads have loaded when asked for.
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  ASSERT_EQ(static_cast<int>(deliveries.size()), kRequests) << "callbacks still missing";
  // Late repeats still on their way find no task to act on.
  Seconds(0.5);
  sim->WaitUntilDelivered();
  Frames(3);
  for (const auto& [id, count] : deliveries) ASSERT_EQ(count, 1) << "request " << id;
  EXPECT_TRUE(ads.Tasks().empty()) << ads.Tasks().size() << " tasks left listed";
  EXPECT_EQ(inconsistent, 0) << "a callback's flags contradict each other";
  // The random settings reach every outcome.
  EXPECT_GT(rewardedCount, 0);
  EXPECT_GT(shownCount, rewardedCount);
  EXPECT_LT(shownCount, kRequests);
}

}  // namespace
