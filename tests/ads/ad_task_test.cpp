// A request's task: one unit of the chain per frame across providers, one report, the callback a
// frame after it, errors of the caller logged.
#include <stdexcept>

#include "tests/ads/ads_fixture.h"
#include "tests/ads/fake_provider.h"

using namespace adstest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The fake units make each step visible: shownAt holds the frames in which a unit was asked,
// whether or not it could show, ready decides whether the chain stops there, and Task is the
// handle through which a test sends the unit's report by hand. No report comes until a test sends
// one.
class AdTaskTest : public AdsTest {
 protected:
  // Two providers: A with units A1 and A2, B with B1, all for SkipReward.
  Ads& StartWithFakes() {
    Ads& ads = StartFacade([](Ads& a) {
      a.ProviderKinds = {
          [] { return std::make_unique<FakeProvider>(Advertiser::Mediation, std::vector<std::string>{"A1", "A2"}); },
          [] { return std::make_unique<FakeProvider>(Advertiser::Mediation, std::vector<std::string>{"B1"}); }};
    });
    // Drops the start-up lines, so the next AdsLines holds just what the request logged.
    Log();
    return ads;
  }
  // The cast holds only after StartWithFakes, which makes every provider a FakeProvider.
  FakeUnit& Unit(Ads& ads, size_t provider, size_t i) {
    return static_cast<FakeProvider&>(*ads.Providers().at(provider)).unit(i);
  }
};

// Only B1 is ready, so the chain has to pass A1 and A2 and cross into the second provider. The
// request itself asks no unit; the first is asked one frame later.
TEST_F(AdTaskTest, TheChainIsWalkedOneUnitPerFrameAcrossProvidersUntilOneShows) {
  Ads& ads = StartWithFakes();
  FakeUnit &a1 = Unit(ads, 0, 0), &a2 = Unit(ads, 0, 1), &b1 = Unit(ads, 1, 0);
  b1.ready = true;
  const uint64_t asked = frame();
  ads.ShowRewardedVideo(Record(), AdPlacement::SkipReward);
  Frames(5);
  EXPECT_THAT(a1.shownAt, ElementsAre(asked + 1));
  EXPECT_THAT(a2.shownAt, ElementsAre(asked + 2));
  EXPECT_THAT(b1.shownAt, ElementsAre(asked + 3));
  // Each step logs a pair, NextCo:1 and then NextCo:2 with the unit it picked, so three units give
  // three pairs.
  EXPECT_THAT(AdsLines(), ElementsAre("ShowRewardedVideo", "AdTask:NextCo:1", "AdTask:NextCo:2:A1", "AdTask:NextCo:1",
                                      "AdTask:NextCo:2:A2", "AdTask:NextCo:1", "AdTask:NextCo:2:B1"));
  EXPECT_THAT(callbacks, IsEmpty()) << "B1 shows and has not reported";
  ASSERT_TRUE(b1.Task);
  const uint64_t reported = frame();
  b1.Task->OnFinished(Advertiser::Mediation, true, true);
  EXPECT_THAT(AdsLines(), ElementsAre("AdTask:OnFinished(Mediation, True, True)"));
  EXPECT_EQ(ads.Tasks().size(), 1u) << "listed until its callback has run";
  Frames(1);
  ASSERT_THAT(callbacks, ElementsAre(Callback{true, true, Advertiser::Mediation}));
  EXPECT_EQ(callbacks[0].frame, reported + 1);
  EXPECT_THAT(ads.Tasks(), IsEmpty());
}

// No unit is ready. Units are asked at asked + 1 to asked + 3, the step at asked + 4 finds none
// left (NextCo:2 with no id) and reports failure, and the callback runs at asked + 5.
TEST_F(AdTaskTest, AChainThatRunsOutFinishesWithoutAnAdvertiser) {
  Ads& ads = StartWithFakes();
  const uint64_t asked = frame();
  ads.ShowRewardedVideo(Record(), AdPlacement::SkipReward);
  Frames(6);
  EXPECT_THAT(AdsLines(), ElementsAre("ShowRewardedVideo", "AdTask:NextCo:1", "AdTask:NextCo:2:A1", "AdTask:NextCo:1",
                                      "AdTask:NextCo:2:A2", "AdTask:NextCo:1", "AdTask:NextCo:2:B1", "AdTask:NextCo:1",
                                      "AdTask:NextCo:2:", "AdTask:OnFinished(None, False, False)"));
  ASSERT_THAT(callbacks, ElementsAre(Callback{false, false, Advertiser::None}));
  EXPECT_EQ(callbacks[0].frame, asked + 5);
  EXPECT_THAT(ads.Tasks(), IsEmpty());
}

TEST_F(AdTaskTest, ASecondReportForAFinishedTaskChangesNothing) {
  Ads& ads = StartWithFakes();
  Unit(ads, 0, 0).ready = true;
  ads.ShowRewardedVideo(Record(), AdPlacement::SkipReward);
  Frames(2);
  // This copy keeps the task alive after the facade has unlisted it, so the late report below
  // still has an object to reach.
  std::shared_ptr<AdTask> task = Unit(ads, 0, 0).Task;
  ASSERT_TRUE(task);
  Log();
  task->OnFinished(Advertiser::None, false, false);
  // Comes in the same frame, before the callback has run. The first report must win, or the caller
  // would be told of a reward.
  task->OnFinished(Advertiser::Mediation, true, true);
  Frames(3);
  // By now the callback has run, so this covers a report to a task that is already unlisted.
  task->OnFinished(Advertiser::Mediation, true, false);
  Frames(3);
  EXPECT_THAT(callbacks, ElementsAre(Callback{false, false, Advertiser::None}));
  EXPECT_THAT(AdsLines(), ElementsAre("AdTask:OnFinished(None, False, False)"));
}

TEST_F(AdTaskTest, ACallbackThatFailsIsLoggedAsAWarningAndTheTaskIsUnlistedAnyway) {
  Ads& ads = StartWithFakes();
  // The second case is an empty callback; calling it throws std::bad_function_call, which has to
  // be caught like the caller's own exception.
  for (AdCallback callback : {AdCallback([](bool, bool, Advertiser) { throw std::runtime_error("the caller broke"); }),
                              AdCallback()}) {
    ads.ShowRewardedVideo(std::move(callback), AdPlacement::SkipReward);
    Frames(6);
    EXPECT_THAT(ads.Tasks(), IsEmpty());
  }
  // Read once after both rounds. AdsLines keeps only lines with the [ads] prefix, so each error
  // text must have been logged under it.
  const std::vector<std::string> lines = AdsLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "the caller broke"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::bad_function_call().what()), 1) << "a missing callback";
}

// B1 shows but the test never reports for it. A minute of frames passes to show that the task is
// not ended by a timeout.
TEST_F(AdTaskTest, ATaskWhoseUnitNeverReportsStaysListedAndNeverCallsBack) {
  Ads& ads = StartWithFakes();
  Unit(ads, 1, 0).ready = true;
  ads.ShowRewardedVideo(Record(), AdPlacement::SkipReward);
  Seconds(60);
  EXPECT_EQ(ads.Tasks().size(), 1u);
  EXPECT_THAT(callbacks, IsEmpty());
}

TEST_F(AdTaskTest, ASecondShowOnABusyUnitTakesItsReportsAndTheFirstTaskIsNeverFinished) {
  Ads& ads = StartWithFakes();
  FakeUnit& a1 = Unit(ads, 0, 0);
  a1.ready = true;
  std::vector<int> reports;
  ads.ShowRewardedVideo([&](bool, bool, Advertiser) { reports.push_back(1); }, AdPlacement::SkipReward);
  Frames(2);
  // A1 is still ready while it serves the first task, so this chain stops there too and a1.Task
  // now refers to the second task.
  ads.ShowRewardedVideo([&](bool, bool, Advertiser) { reports.push_back(2); }, AdPlacement::SkipReward);
  Frames(2);
  a1.Task->OnFinished(Advertiser::Mediation, true, true);
  Frames(3);
  EXPECT_THAT(reports, ElementsAre(2));
  EXPECT_EQ(ads.Tasks().size(), 1u) << "the first task stays listed";
}

}  // namespace
