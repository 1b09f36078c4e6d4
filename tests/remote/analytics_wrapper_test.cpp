// The analytics catalogue: remote values as the game reads them, the events each operation sends,
// the reward timer, and one wrapper per session.
#include <gmock/gmock.h>

#include <functional>

#include "platform/prefs/pref_store.h"
#include "remote/analytics_wrapper.h"
#include "remote_fixture.h"

namespace {

using engine::Json;
using testing::ElementsAre;

// Checks the analytics wrapper against scripted services: a test installs them, calls the
// wrapper's static functions and compares the answers, the recorded events or the log lines.
// Remote reads depend on an order, which StartWithValues keeps: install the services, initialise
// analytics, then run frames so that the fetched values can land. The tests of sent events and of
// the reward timer need no remote values and install services without a document set. NewEvents
// and NewLog move a mark forward as they read, so a call covers just the steps since the previous
// one.
class AnalyticsWrapperTest : public remotetest::RemoteTest {
 protected:
  // Services whose remote values are `values`, started the way the game starts them.
  void StartWithValues(std::map<std::string, std::string> values,
                       engine::ScriptedFetch fetch = engine::ScriptedFetch::Ok) {
    // The first half of the set, the documents, stays empty; these reads use the key and value
    // half.
    UseServices(engine::DocumentSet{{}, std::move(values)}, fetch);
    engine::Services::Analytics().Initialize();
    // The fetch does not answer inside Initialize, so frames have to pass before a read can see
    // the values.
    Frames(2);
  }
  // Builds the whole event, so a comparison also fails on a missing or additional field.
  static Json Design(const char* id) { return {{"kind", "design"}, {"id", id}}; }
  static Json Progression(const char* status, std::vector<std::string> strings) {
    return {{"kind", "progression"}, {"status", status}, {"strings", strings}};
  }
};

TEST_F(AnalyticsWrapperTest, ARemoteIntIsADecimalWithWhiteSpaceAndSignElseTheDefault) {
  // The whole text has to be a number that fits an int: "2.5" and "0x10" give the default 1, not 2
  // or 16, and 99999999999 is above 2147483647 and gives the default instead of a clamped value.
  const std::pair<const char*, int> cases[] = {
      {"abc", 1}, {"0", 0}, {" 2 ", 2}, {"+3", 3}, {"-4", -4}, {"", 1}, {"2.5", 1}, {"99999999999", 1}, {"0x10", 1},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    StartWithValues({{"show_ad", text}});
    // With 1 as the default, the "0" case shows that a remote zero is not mistaken for a missing
    // value.
    EXPECT_EQ(AnalyticsWrapper::GetRemoteInt("show_ad", 1), expected);
  }
  // The services of the last case are still installed and sent just show_ad, so this key is
  // absent; 7 sets the answer apart from the default used above.
  EXPECT_EQ(AnalyticsWrapper::GetRemoteInt("not_sent", 7), 7);
}

TEST_F(AnalyticsWrapperTest, UntilTheRemoteValuesAreReadyEveryReadAnswersItsDefault) {
  // Both scripted values differ from the defaults, "0" against true and "9" against 3, so a value
  // that slipped through early would show.
  StartWithValues({{"show_ad", "0"}, {"in_startlv", "9"}}, engine::ScriptedFetch::Never);
  EXPECT_TRUE(AnalyticsWrapper::ShowAd());
  EXPECT_EQ(AnalyticsWrapper::InterstitialStartLevel(), 3);
  EXPECT_EQ(AnalyticsWrapper::GetRemoteString("in_startlv", "x"), "x");
}

TEST_F(AnalyticsWrapperTest, EachNamedPropertyReadsItsOwnKey) {
  struct Case {
    const char* key;
    const char* remote;
    std::function<std::string()> read;
    const char* withRemote;
    const char* byDefault;
  };
  // Turns a reader of an int or a bool into one of text, so that one table can hold them all;
  // std::to_string promotes a bool, which makes false "0" and true "1".
  auto n = [](auto f) { return [f] { return std::to_string(f()); }; };
  const Case cases[] = {
      {"show_ad", "0", n(AnalyticsWrapper::ShowAd), "0", "1"},
      {"in_ruler", "2", n(AnalyticsWrapper::InterstitialRuler), "2", "0"},
      {"in_startlv", "4", n(AnalyticsWrapper::InterstitialStartLevel), "4", "3"},
      {"in_interval", "30", n(AnalyticsWrapper::InterstitialInterval), "30", "25"},
      {"in_played", "5", n(AnalyticsWrapper::InterstitialLevel), "5", "1"},
      {"parking_lv", "6", n(AnalyticsWrapper::ParkingPopStartLevel), "6", "1"},
      {"d_rw_lv", "7", n(AnalyticsWrapper::DoubleRewardStartLevel), "7", "1"},
      {"in_order", "8", n(AnalyticsWrapper::InterstitialOrderRuler), "8", "0"},
      {"banner", "1", n(AnalyticsWrapper::IsShowUIBanner), "1", "0"},
      {"ad_config", "x1", AnalyticsWrapper::ad_config, "x1", "a1,u,f1,a2,f2"},
      {"ad_park", "x2", AnalyticsWrapper::ad_park, "x2", "a1,u,f1,a2,f2"},
      {"ad_inter", "x3", AnalyticsWrapper::ad_inter, "x3", "a1,u,f1,a2,f2"},
  };
  std::map<std::string, std::string> values;
  // All keys are sent together with values that differ from one another, so a function that read a
  // neighbour's key would return the wrong one.
  for (const Case& c : cases) values[c.key] = c.remote;
  StartWithValues(values);
  for (const Case& c : cases) EXPECT_EQ(c.read(), c.withRemote) << c.key;
  // An unrelated key gives a fetch that did bring values but none of the named ones, which tests
  // the missing key and not the service that is still waiting.
  StartWithValues({{"unrelated", "9"}});
  for (const Case& c : cases) EXPECT_EQ(c.read(), c.byDefault) << c.key;
  StartWithValues({{"banner", "2"}});
  EXPECT_FALSE(AnalyticsWrapper::IsShowUIBanner()) << "only 1 shows it";
}

TEST_F(AnalyticsWrapperTest, ARemoteBoolKeepsTheLastRemoteAnswerInTheStoreForRunsWithoutOne) {
  StartWithValues({{"night_mode", "0"}});
  EXPECT_FALSE(AnalyticsWrapper::GetRemoteBool("night_mode", true));
  // The fallback of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(engine::Prefs::GetInt("night_mode", -1), 0);
  // New services replace the old ones but the preference store stays, which is how this test
  // imitates a later run without an answer.
  StartWithValues({}, engine::ScriptedFetch::Never);
  EXPECT_FALSE(AnalyticsWrapper::GetRemoteBool("night_mode", true)) << "the stored answer, not the default";
  EXPECT_TRUE(AnalyticsWrapper::GetRemoteBool("never_answered", true));
  StartWithValues({{"night_mode", "yes"}});
  EXPECT_FALSE(AnalyticsWrapper::GetRemoteBool("night_mode", true)) << "a text that is no number keeps the stored one";
  StartWithValues({{"night_mode", "3"}});
  // The default is false and the stored answer is 0, so true can come from the remote 3 alone;
  // unlike the banner switch, this read accepts a number other than 1.
  EXPECT_TRUE(AnalyticsWrapper::GetRemoteBool("night_mode", false));
}

TEST_F(AnalyticsWrapperTest, OperationsSendTheirEventsWithTheirArgumentsInPlace) {
  // The calls pick arguments that differ from each other, so swapped ones would show:
  // PE_ResetClickCount(12, 4) has to put "4" before "12".
  const std::pair<std::function<void()>, Json> cases[] = {
      {[] { AnalyticsWrapper::DE_ShopSelect(7); }, Design("homepage:shop:skin_7")},
      {[] { AnalyticsWrapper::HomePageGamePageLevelRepeatDead(12, 3); }, Design("homePage:gamePage:repeat:repeat_12:3")},
      {[] { AnalyticsWrapper::Ad_Inter_Show_Times("NetworkA", 5); }, Design("inter:show:5:NetworkA")},
      {[] { AnalyticsWrapper::Ad_Reward_Click_Times("NetworkU"); }, Design("reward:click:NetworkU")},
      {[] { AnalyticsWrapper::OnUserEnterMainPageClickButtonDesignEvent(); }, Design("homePage: enter")},
      {[] { AnalyticsWrapper::PE_ResetClickCount(12, 4); }, Progression("complete", {"continuePage2", "4", "12"})},
      {[] { AnalyticsWrapper::PE_GoldClick(3, true); }, Progression("complete", {"gold_get", "rewardVideo", "3"})},
      {[] { AnalyticsWrapper::PE_GoldClick(3, false); }, Progression("complete", {"gold_get", "no", "3"})},
      {[] { AnalyticsWrapper::PE_VideoReviveClick(true, 8); }, Progression("fail", {"Continue_get", "video", "8"})},
      {[] { AnalyticsWrapper::PE_SkinRewardClick(false, 8); }, Progression("complete", {"Skin_get", "no", "8"})},
      {[] { AnalyticsWrapper::PE_ChallengeFail(2, true); }, Progression("fail", {"continuePage3", "time", "2"})},
      {[] { AnalyticsWrapper::PE_ChallengeFail(2, false); }, Progression("fail", {"continuePage3", "bomb", "2"})},
      {[] { AnalyticsWrapper::PE_SKinRewardGet(9); }, Progression("complete", {"SkinGet_page", "9"})},
      {[] { AnalyticsWrapper::PE_FailPageInterstitialOnClickRestart(9); }, Progression("fail", {"ReplayPage2", "replay", "9"})},
      {[] { AnalyticsWrapper::RE_ShopBuySkin(7, 500); },
       {{"kind", "resource"}, {"flow", "sink"}, {"currency", "gold"}, {"amount", 500}, {"itemType", "skin"},
        {"itemId", "skin_7"}}},
      {[] { AnalyticsWrapper::RE_TimeRevive(); },
       {{"kind", "resource"}, {"flow", "source"}, {"currency", "time"}, {"amount", 5}, {"itemType", "continue"},
        {"itemId", "videoAd"}}},
  };
  UseServices(std::nullopt);
  for (const auto& [call, expected] : cases) {
    call();
    // A single expected element means that one call sends exactly one event.
    EXPECT_THAT(NewEvents(), ElementsAre(expected));
  }
  AnalyticsWrapper::OnProgressionClickNextLevel(4);
  // The log has not been read before in this test, so the single line also shows that the calls
  // above logged nothing.
  EXPECT_THAT(NewLog(), ElementsAre("next level:4"));
}

TEST_F(AnalyticsWrapperTest, TheRewardTimerRunsInRealTimeAndStopsWhileTheAppIsPaused) {
  UseServices(std::nullopt);
  engine::GameObject::Create("Analytics")->AddComponent<AnalyticsWrapper>();
  AnalyticsWrapper::StartRewardTimer("video");
  EXPECT_EQ(AnalyticsWrapper::currentRewardedVideoPlacement(), "video");
  Frames(60);
  engine().SetApplicationPaused(true);
  Frames(120);
  engine().SetApplicationPaused(false);
  Frames(30);
  // The timer counts milliseconds: 60 and 30 running frames are 90, or 1.5 seconds at 60 frames a
  // second. The 120 paused frames would have added 2000, far beyond the tolerance of 40.
  EXPECT_NEAR(static_cast<double>(AnalyticsWrapper::StopRewardTimer("video")), 1500, 40);
  EXPECT_EQ(AnalyticsWrapper::currentRewardedVideoPlacement(), "");
  EXPECT_EQ(AnalyticsWrapper::StopRewardTimer("video"), 0) << "a stopped timer is gone";
}

TEST_F(AnalyticsWrapperTest, ASecondWrapperDestroysItselfWithoutStartingTheSdkAgain) {
  StartWithValues({}, engine::ScriptedFetch::Never);
  EXPECT_FALSE(AnalyticsWrapper::Inited());
  AnalyticsWrapper* first = engine::GameObject::Create("A")->AddComponent<AnalyticsWrapper>();
  // No frame has run since the component was added, so the start has to happen within
  // AddComponent.
  EXPECT_TRUE(AnalyticsWrapper::Inited());
  // Reading the log here also moves the mark past the first wrapper's lines, which the empty log
  // at the end relies on.
  EXPECT_THAT(NewLog(), ElementsAre("onRemoteConfigsUpdate", "remote configs are not ready yet"));
  engine::GameObject* second = engine::GameObject::Create("B");
  second->AddComponent<AnalyticsWrapper>();
  // The reference turns false once the object is destroyed, where the plain pointer would be left
  // dangling.
  const engine::Ref<engine::GameObject> secondRef = second;
  Frames(1);
  EXPECT_FALSE(secondRef) << "the second copy's object is gone";
  EXPECT_EQ(AnalyticsWrapper::Instance.Get(), first);
  EXPECT_THAT(NewLog(), testing::IsEmpty());
}

TEST_F(AnalyticsWrapperTest, NewRemoteValuesReachTheWrapper) {
  UseServices(engine::DocumentSet{{}, {{"show_ad", "0"}}});
  engine::GameObject::Create("A")->AddComponent<AnalyticsWrapper>();
  // The fetch will answer "0", but no frame has run yet, so the default still holds.
  EXPECT_TRUE(AnalyticsWrapper::ShowAd());
  NewLog();
  Frames(1);
  // The line about configs that are not ready must be absent this time, hence the exact match.
  EXPECT_THAT(NewLog(), ElementsAre("onRemoteConfigsUpdate"));
  EXPECT_FALSE(AnalyticsWrapper::ShowAd());
}

}  // namespace
