// The ad network simulator: answers and notifications come from its own thread, at the engine
// times its settings give, in the order a mediation SDK sends them.
#include "platform/ads/ad_network_simulator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/content/json.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// There is no default case, so a compiler that checks enum switches can point out a notice added
// without a name. The "?" is left for values outside the enumerators.
const char* NoticeName(AdNotice n) {
  switch (n) {
    case AdNotice::Loaded: return "Loaded";
    case AdNotice::LoadFailed: return "LoadFailed";
    case AdNotice::Shown: return "Shown";
    case AdNotice::ShowFailed: return "ShowFailed";
    case AdNotice::Impression: return "Impression";
    case AdNotice::Clicked: return "Clicked";
    case AdNotice::Closed: return "Closed";
    case AdNotice::CloseButtonTapped: return "CloseButtonTapped";
    case AdNotice::AutoRefreshed: return "AutoRefreshed";
    case AdNotice::AutoRefreshFailed: return "AutoRefreshFailed";
    case AdNotice::VideoStarted: return "VideoStarted";
    case AdNotice::VideoEnded: return "VideoEnded";
    case AdNotice::VideoFailed: return "VideoFailed";
    case AdNotice::SourceLoadStarted: return "SourceLoadStarted";
    case AdNotice::SourceLoadFilled: return "SourceLoadFilled";
    case AdNotice::SourceLoadFailed: return "SourceLoadFailed";
    case AdNotice::SourceBidStarted: return "SourceBidStarted";
    case AdNotice::SourceBidFilled: return "SourceBidFilled";
    case AdNotice::SourceBidFailed: return "SourceBidFailed";
  }
  return "?";
}

// "Closed:i1" / "Closed:r1:rewarded" / "LoadFailed:b1:204"; source-level notices are left out.
std::string Describe(const AdNotification& n) {
  std::string s = std::string(NoticeName(n.notice)) + ":" + n.unitId;
  if (!n.errorCode.empty()) s += ":" + n.errorCode;
  if (n.rewarded) s += ":rewarded";
  return s;
}

// Depends on the declaration order of AdNotice: source-level notices must stand at or after
// SourceLoadStarted and all others before it.
bool IsSourceLevel(AdNotice n) { return n >= AdNotice::SourceLoadStarted; }

// Writes down each callback as text. The answers arrive on the simulator's thread while the test
// reads them on its own, so both sides take the mutex and Calls hands out a copy.
class Listener : public MediationInitListener, public UserLocationListener {
 public:
  void initSuccess() override { Note("initSuccess"); }
  void initFail(const std::string& message) override { Note("initFail:" + message); }
  void didGetUserLocation(int location) override { Note("location:" + std::to_string(location)); }
  std::vector<std::string> Calls() {
    std::lock_guard lock(mutex);
    return calls;
  }
  std::mutex mutex;
  std::vector<std::string> calls;
  // The thread of the latest call. It is read without the lock, but only after Calls has returned
  // the answer, and that lock puts the write before the read.
  std::thread::id thread;

 private:
  void Note(std::string call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
    thread = std::this_thread::get_id();
  }
};

// Plays the player's screen without answering by itself: it keeps the callbacks, and the test
// decides when an ad is closed or consent is given. The banner list keeps every switch in order,
// so repeated calls would show.
class FakePresenter : public AdPresenter {
 public:
  void ShowFullScreen(const FullScreenAd& ad, std::function<void(bool)> closed) override {
    shown.push_back(ad);
    // A later ad replaces the callback, so close belongs to the ad shown last.
    close = std::move(closed);
  }
  void SetBannerShown(bool on) override { banner.push_back(on); }
  void AskConsent(std::function<void(bool)> answered) override { answer = std::move(answered); }
  std::vector<FullScreenAd> shown;
  std::function<void(bool)> close;
  std::vector<bool> banner;
  std::function<void(bool)> answer;
};

class SimulatorTest : public ::testing::Test {
 protected:
  SimulatorTest() : sim(*AdNetworkSimulator::Installed()) {
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo})
      subscriptions.push_back(sim.Subscribe(kind, [this](const AdNotification& n) {
        // Runs on the simulator's thread. Both lists grow under one lock, so the same index in
        // each refers to the same notice.
        std::lock_guard lock(mutex);
        heard.push_back(n);
        threads.push_back(std::this_thread::get_id());
      }));
  }
  ~SimulatorTest() override {
    // The destructor's body runs before any member is destroyed, so the simulator still exists
    // here.
    for (auto id : subscriptions) sim.Unsubscribe(id);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
  }
  // One frame, then what was heard since the last look (source-level notices left out).
  std::vector<std::string> Frame() {
    Frames(1);
    return Heard();
  }
  std::vector<std::string> Heard() {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    // The position also moves past source-level notices, and nothing is erased from the list, so a
    // notice is returned at most once over all calls.
    for (; looked < heard.size(); ++looked)
      if (!IsSourceLevel(heard[looked].notice)) out.push_back(Describe(heard[looked]));
    return out;
  }
  // Initialises with the default keys and runs until initialised.
  void Initialise() {
    sim.Initialize("a1", "k1", listener);
    Frames(1);
    // Compares the whole list of calls, so this works once per test and before the listener has
    // had any other answer. A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_THAT(listener.Calls(), ElementsAre("initSuccess"));
  }
  void Set(const std::string& json) {
    std::string error;
    const auto doc = ParseJsonText(json);
    // No placement lookup is passed, so settings given here go by kind and not by placement name.
    const auto s = ParseAdSimulatorSettings(doc, {}, error);
    ASSERT_TRUE(s) << error;
    sim.ApplySettings(*s);
  }
  static Json ParseJsonText(const std::string& text) {
    std::string error;
    auto doc = ParseJson(text, &error);
    EXPECT_TRUE(doc) << error;
    // Falls back to an empty object so that callers always have a document to parse; the failed
    // EXPECT already marks the test.
    return doc ? *doc : Json::object();
  }

  // What the simulator's thread writes to goes after the engine, which stops the thread first.
  Listener listener;
  std::mutex mutex;
  std::vector<AdNotification> heard;
  std::vector<std::thread::id> threads;
  size_t looked = 0;
  std::vector<MediationSdk::SubscriptionId> subscriptions;
  Engine engine;
  // Installed() is asked after the engine member has been built, so this must stay declared below
  // it.
  AdNetworkSimulator& sim;
};

TEST_F(SimulatorTest, InitIsAnsweredFromTheSimulatorsThreadOnceItsTimeHasCome) {
  Set(R"({"initSeconds": 0.5})");
  sim.Initialize("a1", "k1", listener);
  // 29 frames are 0.483 seconds and 31 are 0.517. Frame 30 is stepped over because a sum of
  // sixtieths may fall on either side of 0.5.
  Frames(29);
  EXPECT_THAT(listener.Calls(), IsEmpty());
  Frames(2);
  EXPECT_THAT(listener.Calls(), ElementsAre("initSuccess"));
  EXPECT_NE(listener.thread, std::this_thread::get_id());
}

TEST_F(SimulatorTest, InitFailsWhenSetToOrWithoutKeysAndThenLoadsNothing) {
  struct Case {
    const char* settings;
    const char* appId;
    const char* expected;
  };
  for (const Case& c : {Case{R"({"init": "fail"})", "a1", "initFail:network unreachable (simulated)"},
                        Case{"{}", "", "initFail:app id or app key missing"}}) {
    SCOPED_TRACE(c.expected);
    // Each case gets its own engine, which hides the fixture's, and asks Installed() again, so no
    // settings or answers carry over.
    Engine engine;
    AdNetworkSimulator& s = *AdNetworkSimulator::Installed();
    std::string error;
    s.ApplySettings(*ParseAdSimulatorSettings(ParseJsonText(c.settings), {}, error));
    Listener l;
    s.Initialize(c.appId, "k1", l);
    s.AddAutoLoad(AdKind::RewardedVideo, {"r1"});
    // With default times one frame is enough for both initialising and loading, so an ad not ready
    // after three was held back by the failed initialisation.
    for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
    EXPECT_THAT(l.Calls(), ElementsAre(c.expected));
    EXPECT_FALSE(s.IsAutoLoadedReady(AdKind::RewardedVideo, "r1"));
  }
}

TEST_F(SimulatorTest, TheRegionRequestAnswersTheSetRegion) {
  for (const auto& [region, answer] : std::vector<std::pair<std::string, std::string>>{
           {"EU", "location:1"}, {"outsideEU", "location:2"}, {"unknown", "location:0"}, {"", "location:2"}}) {
    SCOPED_TRACE(region);
    Engine engine;
    AdNetworkSimulator& s = *AdNetworkSimulator::Installed();
    std::string error;
    // The empty entry applies no settings at all, so its answer comes from the default region.
    if (!region.empty())
      s.ApplySettings(*ParseAdSimulatorSettings(ParseJsonText(R"({"region": ")" + region + "\"}"), {}, error));
    Listener l;
    s.RequestUserLocation(l);
    engine.Step(1.0 / 60);
    EXPECT_THAT(l.Calls(), ElementsAre(answer));
  }
}

TEST_F(SimulatorTest, AutoLoadFillsAfterItsLoadTimeAndOnlyOnceInitialised) {
  Set(R"({"rewarded": {"loadSeconds": 1}})");
  sim.AddAutoLoad(AdKind::RewardedVideo, {"r1"});
  // These frames must not count towards the load time, which starts to matter only once the
  // network is initialised.
  Frames(3);
  EXPECT_THAT(Heard(), IsEmpty()) << "nothing loads before initialisation";
  Initialise();
  // With the frame inside Initialise this makes 59, or 0.983 seconds. Three more bring it to
  // 1.033, past the load time of 1.
  Frames(58);
  EXPECT_FALSE(sim.IsAutoLoadedReady(AdKind::RewardedVideo, "r1"));
  Frames(3);
  EXPECT_TRUE(sim.IsAutoLoadedReady(AdKind::RewardedVideo, "r1"));
  EXPECT_THAT(Heard(), ElementsAre("Loaded:r1"));
}

TEST_F(SimulatorTest, WithoutFillALoadFailsAndTriesAgainLaterOrAtOnceOnNewSettings) {
  Set(R"({"interstitial": {"ready": false}})");
  Initialise();
  sim.AddAutoLoad(AdKind::Interstitial, {"i1"});
  EXPECT_THAT(Frame(), ElementsAre("LoadFailed:i1:204"));
  // Counted from the frame that reported the failure, this stops two frames short of the retry;
  // the three after it step across.
  Frames(static_cast<int>(AdNetworkSimulator::kRetrySeconds * 60) - 2);
  EXPECT_THAT(Heard(), IsEmpty());
  Frames(3);
  EXPECT_THAT(Heard(), ElementsAre("LoadFailed:i1:204")) << "a retry after kRetrySeconds";
  Set(R"({"interstitial": {"ready": true}})");
  EXPECT_THAT(Frame(), ElementsAre("Loaded:i1"));
  EXPECT_TRUE(sim.IsAutoLoadedReady(AdKind::Interstitial, "i1"));
  // Outlasts the retry set by the second failure. Had it survived the new settings, another notice
  // would be heard here.
  Frames(static_cast<int>(AdNetworkSimulator::kRetrySeconds * 60) + 2);
  EXPECT_THAT(Heard(), IsEmpty()) << "the retry that was waiting gave way";
}

TEST_F(SimulatorTest, AShowEndsAsItsOutcomeSaysAfterItsShowTimeAndTheNextAdLoads) {
  // One way for a show to go. atShow holds the notices of the first frame after the show call,
  // atEnd those of the 31 frames after that.
  struct Case {
    AdKind kind;
    const char* settings;
    std::vector<std::string> atShow, atEnd;
  };
  // A show without showSeconds takes no time, so failed and duplicate shows put everything, the
  // next load included, into atShow. The duplicate case repeats only the closing notice: one new
  // ad is loaded, not two.
  const std::vector<Case> cases = {
      {AdKind::Interstitial, R"({"interstitial": {"showSeconds": 0.5}})", {"Shown:u"}, {"Closed:u", "Loaded:u"}},
      {AdKind::Interstitial, R"({"interstitial": {"outcome": "failed"}})", {"ShowFailed:u:1001", "Loaded:u"}, {}},
      {AdKind::RewardedVideo, R"({"rewarded": {"showSeconds": 0.5}})", {"VideoStarted:u"},
       {"VideoEnded:u", "Closed:u:rewarded", "Loaded:u"}},
      {AdKind::RewardedVideo, R"({"rewarded": {"showSeconds": 0.5, "outcome": "closedEarly"}})", {"VideoStarted:u"},
       {"Closed:u", "Loaded:u"}},
      {AdKind::RewardedVideo, R"({"rewarded": {"outcome": "failed"}})", {"VideoFailed:u:1002", "Loaded:u"}, {}},
      {AdKind::RewardedVideo, R"({"rewarded": {"duplicate": true}})", {"VideoStarted:u", "VideoEnded:u", "Closed:u:rewarded", "Closed:u:rewarded", "Loaded:u"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    Engine engine;
    AdNetworkSimulator& s = *AdNetworkSimulator::Installed();
    std::mutex m;
    std::vector<std::string> heardHere;
    s.Subscribe(c.kind, [&](const AdNotification& n) {
      std::lock_guard lock(m);
      if (!IsSourceLevel(n.notice)) heardHere.push_back(Describe(n));
    });
    // Copies and clears under a single lock, so a notice arriving from the other thread cannot
    // fall between the two steps and get lost.
    auto take = [&] {
      std::lock_guard lock(m);
      auto out = heardHere;
      heardHere.clear();
      return out;
    };
    std::string error;
    s.ApplySettings(*ParseAdSimulatorSettings(ParseJsonText(c.settings), {}, error));
    Listener l;
    s.Initialize("a", "k", l);
    s.AddAutoLoad(c.kind, {"u"});
    engine.Step(1.0 / 60);
    EXPECT_THAT(take(), ElementsAre("Loaded:u"));
    s.ShowAutoLoaded(c.kind, "u");
    // Checked before any frame has run: the show call itself uses up the ad, not the later
    // delivery of notices.
    EXPECT_FALSE(s.IsAutoLoadedReady(c.kind, "u")) << "the ad is used up";
    engine.Step(1.0 / 60);
    EXPECT_EQ(take(), c.atShow);
    // 31 frames are 0.517 seconds, enough to pass the show time of 0.5. For shows that were
    // already over, they prove that nothing more follows.
    for (int i = 0; i < 31; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(take(), c.atEnd);
    EXPECT_TRUE(s.IsAutoLoadedReady(c.kind, "u"));
  }
}

TEST_F(SimulatorTest, AShowWithNoAdReadyFailsAtOnce) {
  Initialise();
  sim.ShowAutoLoaded(AdKind::Interstitial, "i1");
  sim.ShowAutoLoaded(AdKind::RewardedVideo, "r1");
  // Neither unit was registered for auto-loading, yet the failed shows start a load for each. The
  // kinds report the same error under different notices, and both failures come before the loads.
  EXPECT_THAT(Frame(), ElementsAre("ShowFailed:i1:1003", "VideoFailed:r1:1003", "Loaded:i1", "Loaded:r1"));
}

TEST_F(SimulatorTest, ABannerAskedToShowBeforeItLoadedMakesItsImpressionOnceLoaded) {
  Set(R"({"banner": {"loadSeconds": 1}})");
  Initialise();
  sim.LoadBanner("b1", {1080, 150, 1080, true});
  EXPECT_EQ(sim.BannerStatus("b1"), "loading");
  sim.ShowBanner("b1", BannerPosition::Bottom);
  // Half of the load time. The request to show is remembered meanwhile, but nothing counts as on
  // screen.
  Frames(30);
  EXPECT_THAT(Heard(), IsEmpty());
  EXPECT_EQ(sim.bannerView(), AdNetworkSimulator::BannerView::None);
  // 62 frames in all, or 1.033 seconds. The impression follows the load in the same frame, without
  // a second call to ShowBanner.
  Frames(32);
  EXPECT_THAT(Heard(), ElementsAre("Loaded:b1", "Impression:b1"));
  EXPECT_EQ(sim.BannerStatus("b1"), "loaded");
  EXPECT_EQ(sim.bannerView(), AdNetworkSimulator::BannerView::Shown);
  sim.HideBanner("b1");
  EXPECT_EQ(sim.bannerView(), AdNetworkSimulator::BannerView::Hidden);
  sim.ShowBanner("b1", BannerPosition::Bottom);
  EXPECT_THAT(Frame(), ElementsAre("Impression:b1")) << "a loaded banner shows at once";
}

TEST_F(SimulatorTest, ABannerThatCannotShowReportsALoadFailure) {
  // The load is asked for before initialisation and stays pending, while the show fails at once.
  sim.LoadBanner("b1", {});
  sim.ShowBanner("b1", BannerPosition::Bottom);
  EXPECT_THAT(Frame(), ElementsAre("LoadFailed:b1:1004")) << "before initialisation";
  Initialise();
  // The pending load is filled in the frame that initialises. No impression follows, so the
  // refused show is not made up for later, unlike one asked for while the banner was loading.
  EXPECT_THAT(Heard(), ElementsAre("Loaded:b1"));
  Set(R"({"banner": {"outcome": "failed"}})");
  sim.ShowBanner("b1", BannerPosition::Bottom);
  // The banner is loaded by now, yet a show that fails is still reported as a load failure.
  EXPECT_THAT(Frame(), ElementsAre("LoadFailed:b1:1004"));
  EXPECT_EQ(sim.bannerView(), AdNetworkSimulator::BannerView::None);
}

TEST_F(SimulatorTest, NotificationsGoToEverySubscriberOfTheirKindFromTheSimulatorsThread) {
  // Atomic because the callbacks count on the simulator's thread while the test reads here.
  std::atomic<int> otherKind = 0, second = 0;
  const auto a = sim.Subscribe(AdKind::Banner, [&](const AdNotification&) { ++otherKind; });
  const auto b = sim.Subscribe(AdKind::RewardedVideo, [&](const AdNotification&) { ++second; });
  AdNotification n;
  n.kind = AdKind::RewardedVideo;
  n.notice = AdNotice::Clicked;
  n.unitId = "r9";
  sim.Inject(n);
  EXPECT_THAT(Frame(), ElementsAre("Clicked:r9"));
  EXPECT_EQ(second, 1);
  EXPECT_EQ(otherKind, 0);
  {
    // The simulator's thread appends to this list, so even a look at its last element needs the
    // lock.
    std::lock_guard lock(mutex);
    EXPECT_NE(threads.back(), std::this_thread::get_id());
  }
  sim.Unsubscribe(b);
  sim.Inject(n);
  Frames(1);
  EXPECT_EQ(second, 1) << "nothing after Unsubscribe";
  sim.Unsubscribe(a);
}

TEST_F(SimulatorTest, AForgottenListenerGetsNoAnswer) {
  Set(R"({"initSeconds": 0.1})");
  sim.Initialize("a", "k", listener);
  sim.RequestUserLocation(listener);
  // Both requests are withdrawn before the first frame, while their answers are still due. Ten
  // frames are 0.167 seconds, past the 0.1 set for initialisation.
  sim.ForgetInitListener(listener);
  sim.ForgetLocationListener(listener);
  Frames(10);
  EXPECT_THAT(listener.Calls(), IsEmpty());
}

TEST_F(SimulatorTest, APresentedAdEndsWhenThePlayerClosesIt) {
  auto owned = std::make_unique<FakePresenter>();
  // Taken before ownership moves to the simulator; it is good for as long as the simulator keeps
  // this presenter.
  FakePresenter& presenter = *owned;
  sim.SetPresenter(std::move(owned));
  Set(R"({"desktop": {"videoSeconds": 7, "closeDelaySeconds": 1.5}})");
  Initialise();
  sim.AddAutoLoad(AdKind::RewardedVideo, {"r1"});
  Frames(1);
  // Throws away the notice of the first load so that the checks below start from an empty list.
  Heard();
  // The second round shows the ad that was loaded when the first one closed, so the order of
  // notices matters across rounds too.
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched);
    sim.ShowAutoLoaded(AdKind::RewardedVideo, "r1");
    // No frame has run since the show call, so the presenter is called directly from it.
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown.back().kind, AdKind::RewardedVideo);
    EXPECT_EQ(presenter.shown.back().unitId, "r1");
    EXPECT_EQ(presenter.shown.back().videoSeconds, 7);
    EXPECT_EQ(presenter.shown.back().closeDelaySeconds, 1.5);
    EXPECT_THAT(Frame(), ElementsAre("VideoStarted:r1"));
    // Ten seconds, well past the 7 of the video: with a presenter in place, time alone does not
    // end the show.
    Frames(600);
    EXPECT_THAT(Heard(), IsEmpty()) << "the player has not closed it";
    presenter.close(watched);
    if (watched) {
      EXPECT_THAT(Frame(), ElementsAre("VideoEnded:r1", "Closed:r1:rewarded", "Loaded:r1"));
    } else {
      EXPECT_THAT(Frame(), ElementsAre("Closed:r1", "Loaded:r1"));
    }
  }
}

TEST_F(SimulatorTest, ThePresenterShowsTheBannerWhileItIsOnScreen) {
  auto owned = std::make_unique<FakePresenter>();
  FakePresenter& presenter = *owned;
  sim.SetPresenter(std::move(owned));
  Initialise();
  sim.LoadBanner("b1", {});
  sim.ShowBanner("b1", BannerPosition::Bottom);
  Frames(1);
  EXPECT_THAT(presenter.banner, ElementsAre(true)) << "in the frame that sent the impression";
  sim.HideBanner("b1");
  Frames(1);
  // One entry for each change: the presenter is not told again in frames where the banner stays as
  // it was.
  EXPECT_THAT(presenter.banner, ElementsAre(true, false));
}

TEST(SimulatorConsentTest, ThePlayersAnswerIsKeptInTheDataFolder) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("vandrel-consent-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    // The inner scope ends this engine and its simulator before the second is built, so the answer
    // can reach the second only through the folder.
    Engine engine;
    AdNetworkSimulator& sim = *AdNetworkSimulator::Installed();
    sim.SetDataFolder(folder);
    EXPECT_EQ(sim.ConsentLevel(), MediationSdk::kConsentUnknown);
    sim.ShowConsentDialog();
    EXPECT_EQ(sim.consentDialogsShown(), 1) << "counted even with no one to show it to";
    auto owned = std::make_unique<FakePresenter>();
    FakePresenter& presenter = *owned;
    sim.SetPresenter(std::move(owned));
    sim.ShowConsentDialog();
    ASSERT_TRUE(presenter.answer);
    // The level is read straight after the answer, with no frame in between.
    presenter.answer(false);
    EXPECT_EQ(sim.ConsentLevel(), MediationSdk::kConsentNonPersonalized);
  }
  {
    Engine engine;
    AdNetworkSimulator& sim = *AdNetworkSimulator::Installed();
    sim.SetDataFolder(folder);
    EXPECT_EQ(sim.ConsentLevel(), MediationSdk::kConsentNonPersonalized) << "the next run reads it back";
  }
  std::filesystem::remove_all(folder);
}

TEST_F(SimulatorTest, FreeRunningDeliveryKeepsTheOrderAndLosesNothing) {
  sim.SetDelivery(AdNetworkSimulator::Delivery::FreeRunning, 7);
  AdNotification n;
  n.kind = AdKind::Interstitial;
  n.notice = AdNotice::Clicked;
  for (int i = 0; i < 200; ++i) {
    n.unitId = std::to_string(i);
    // Delays run from 0 to 4 frames in turn, which spreads the notices over five due times with 40
    // in each.
    sim.Inject(n, (i % 5) / 60.0);
  }
  for (int i = 0; i < 10; ++i) Frames(1);
  // Free-running delivery is not tied to the end of a frame, so without this wait the list could
  // still be growing when it is read.
  sim.WaitUntilDelivered();
  std::vector<std::string> all = Heard();
  ASSERT_EQ(all.size(), 200u);
  // Due times first, then the order of sending.
  std::vector<std::string> expected;
  // Builds 0, 5, 10 up to 195 for the first due time, then 1, 6, 11 and so on, which is the order
  // of sending within each.
  for (int slot = 0; slot < 5; ++slot)
    for (int i = slot; i < 200; i += 5) expected.push_back("Clicked:" + std::to_string(i));
  EXPECT_EQ(all, expected);
}

}  // namespace
