/*
 * Plays the three reward offers that follow a passed level: coins, a parking look and a skin. The
 * first two are looked up in scenes of their own, the third is a popup opened by hand over the
 * success screen. A test starts a level, passes it, sets how the video will end and presses a
 * button, then checks the profile, the analytics events and the current level. Analytics are
 * counted since the previous snapshot, so where a snapshot is taken decides what a later check
 * sees.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/ads.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/goal.h"
#include "gameplay/item.h"
#include "gameplay/level.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/wall_clock.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "screens/screens_test.h"
#include "screens/ui_manager.h"
#include "shop/coin_reward.h"
#include "shop/parking_screen.h"
#include "shop/skin_reward.h"
#include "skins/skin_manager.h"

namespace {

using engine::Json;
using Vandrel::Game::Goal;

// Level 3 is the first double-reward level of the shipped table.
constexpr int kDoubleRewardLevel = 3;

// Opens the coin and parking rewards the way play does and finds their screens by scene name. Its
// opening helpers use ASSERT, which leaves the helper and not the test, so callers check
// HasFatalFailure before they use the screen.
class RewardScreensTest : public gametest::ScreensTest {
 protected:
  int Coins() { return GGame::Game::User().Coins.Value(); }
  Json Calls() { return Snapshot()["ads"]["calls"]; }
  bool Called(const Json& calls, const std::string& call) {
    for (const Json& c : calls)
      if (c == call) return true;
    return false;
  }
  // Changes the ads' behaviour while the game runs, by a script of one step. What has to hold from
  // the start goes into startAds before StartShipped instead.
  void Ads(const std::string& settings) { Steps(R"([{"ads": )" + settings + "}]"); }
  // Passes the double-reward level with `eaten` of its coins collected; the coin reward opens.
  void PassDoubleRewardLevel(int eaten) {
    StartShipped({{"LevelNum", kDoubleRewardLevel}});
    int n = 0;
    for (const auto& coin : game().Level->Coins)
      if (n++ < eaten) coin->GetCoin();
    // Also catches a level with fewer coins than asked for, where the loop would run out before
    // `eaten` is reached.
    ASSERT_EQ(game().Level->GetEatCoins(), eaten);
    PassLevel();
    Frames(2);
    ASSERT_TRUE(Reward()) << "the coin reward did not open";
  }
  // Null means closed, so the tests use this as their check for an open screen. The pointer is
  // fetched again after frames have run, as the screen may be gone by then.
  CoinReward* Reward() { return FindIn<CoinReward>("CoinReward"); }
  ParkingScreen* Parking() { return FindIn<ParkingScreen>("Parking"); }
  // The screen of an additive scene while the scene is loaded and the screen not on its way out.
  template <class T>
  T* FindIn(const std::string& sceneName) {
    const engine::Scene* scene = engine::Engine::Current().scenes().GetSceneByName(sceneName);
    if (!scene) return nullptr;
    // A screen whose root is waiting to be destroyed is still in the scene, so it is skipped here
    // and counts as closed.
    for (engine::GameObject* root : scene->rootObjects())
      if (T* c = root->GetComponentInChildren<T>(); c && !root->IsDestroyPending()) return c;
    return nullptr;
  }
  // The sprite of the parking-lot reward's scene that shows `path`, if one is shown.
  const engine::SpriteRenderer* ShownSprite(const std::string& path) {
    const engine::Scene* scene = engine::Engine::Current().scenes().GetSceneByName("Parking");
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->rootObjects())
      for (const engine::SpriteRenderer* r : root->GetComponentsInChildren<engine::SpriteRenderer>())
        if (r->enabled() && r->sprite && r->sprite->path() == path) return r;
    return nullptr;
  }
  // Passes level 1 with a gauge that fills, and the parking-lot reward opens; with every look won
  // the gauge stays away, and the reward is opened by hand.
  void OpenParking(int parking) {
    // The gauge is put at 95 points so that one passed level is enough to fill it.
    StartShipped({{"Points", 95}, {"CurrentParking", parking}, {"LevelNum", 1}});
    PassLevel();
    if (parking >= ParkingScreen::kLastParking) game().ShowParkingScene();
    Seconds(1);
    ASSERT_TRUE(Parking()) << "the parking-lot reward did not open";
  }
};

TEST_F(RewardScreensTest, TheCoinRewardPaysFiveTimesTheLevelsCoinsAtLeastFive) {
  struct Case {
    int eaten;
    const char* shown;
    int paid;
  };
  // The payout is five times the coins eaten but no less than 5: none gives 5, one gives 5, two
  // give 10.
  for (const Case c : {Case{0, "+5", 5}, Case{1, "+5", 5}, Case{2, "+10", 10}}) {
    SCOPED_TRACE(c.eaten);
    PassDoubleRewardLevel(c.eaten);
    if (HasFatalFailure()) return;
    EXPECT_EQ(TextOf("Num"), c.shown);
    EXPECT_EQ(Snapshot()["ui"]["popups"], Json::array()) << "the coin reward comes instead of the success screen";
    // The balance is read after the level is passed, so what the pass itself may add does not
    // count as part of the reward.
    const int before = Coins();
    Click("BtnGet");
    EXPECT_EQ(EventsSent({{"kind", "progression"}, {"strings", {"gold_get", "rewardVideo", "3"}}}), 1);
    Seconds(1.5);
    EXPECT_EQ(Coins(), before) << "the coins are paid as they fly, 1.6 s after the video";
    EXPECT_EQ(TextOf("Num"), "(not shown)");
    // 1.5 s was just short of the payment at 1.6 s, and this brings the total to 1.7 s, just past
    // it. The 0.6 s further down leads to 2.3 s, when the screen has closed.
    Seconds(0.2);
    EXPECT_EQ(Coins(), before + c.paid);
    EXPECT_EQ(SoundCount("coin_reward_open"), 1);
    EXPECT_TRUE(Reward()) << "the screen waits for the coins' flight";
    Seconds(0.6);
    EXPECT_FALSE(Reward());
    EXPECT_EQ(game().CurrentLevel(), kDoubleRewardLevel + 1);
    EXPECT_EQ(Coins(), before + c.paid) << "nothing more";
  }
}

TEST_F(RewardScreensTest, AVideoNotEarnedClosesTheCoinRewardWithoutCoins) {
  for (const char* outcome : {"closedEarly", "failed"}) {
    SCOPED_TRACE(outcome);
    PassDoubleRewardLevel(1);
    if (HasFatalFailure()) return;
    // The outcome is set with the offer already open, before the click that starts the video.
    Ads(std::string(R"({"rewarded": {"outcome": ")") + outcome + R"("}})");
    const int before = Coins();
    Click("BtnGet");
    // With no coins to fly there is nothing to wait for, so the screen is gone after 0.3 s, well
    // before the 1.6 s at which a payment would come.
    Seconds(0.3);
    EXPECT_FALSE(Reward());
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(game().CurrentLevel(), kDoubleRewardLevel + 1);
  }
}

TEST_F(RewardScreensTest, TheGetButtonFollowsTheVideosReadinessTwiceASecond) {
  // Set before the start, so that the offer opens with no video ready and shows its loading sign.
  startAds = R"({"rewarded": {"ready": false}})";
  StartShipped({{"LevelNum", kDoubleRewardLevel}});
  PassLevel();
  Frames(2);
  ASSERT_TRUE(Reward());
  CoinReward& r = *Reward();
  EXPECT_FALSE(r.BtnGet->interactable());
  EXPECT_TRUE(r.Loading->activeSelf());
  EXPECT_FALSE(r.BtnShine->activeSelf());
  Ads(R"({"rewarded": {"ready": true}})");
  // The button looks at the readiness every half second, so 0.7 s holds at least one look whatever
  // the phase.
  Seconds(0.7);
  EXPECT_TRUE(r.BtnGet->interactable());
  EXPECT_FALSE(r.Loading->activeSelf());
  EXPECT_TRUE(r.BtnShine->activeSelf());
}

TEST_F(RewardScreensTest, DecliningComesAfterTwoSecondsAndWaitsForADueInterstitial) {
  struct Case {
    bool due;
    bool nextAtOnce;
  };
  // Without a due interstitial the screen is gone two frames after the click. With one it is still
  // there at that point, held by the 0.5 s the ad shows, and gone a second later.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.due);
    StartShipped({{"LevelNum", kDoubleRewardLevel}});
    // The pacing's time rule: one is due once its interval (25 s by default) has passed since the
    // start or the last one.
    if (c.due) {
      // The wall clock is made virtual at the present time, so that the 30 s run next count for
      // the pacing and exceed its 25 s interval.
      engine::WallClock::SetVirtual(engine::WallClock::SystemNow());
      Seconds(30);
    }
    Ads(R"({"interstitial": {"showSeconds": 0.5}})");
    PassLevel();
    Frames(2);
    ASSERT_TRUE(Reward());
    EXPECT_FALSE(ButtonShown("BtnNoThank"));
    Seconds(2);
    const int before = Coins();
    // Taken for its effect alone: it uses up the earlier events and ad calls, so the next snapshot
    // holds what the click caused.
    Snapshot();
    Click("BtnNoThank");
    // Kept in a variable because two checks read it. A second snapshot would no longer contain the
    // events of the click.
    const Json clicked = Snapshot();
    EXPECT_EQ(CountEvents(clicked["analytics"], {{"kind", "progression"}, {"strings", {"gold_get", "no", "3"}}}), 1);
    EXPECT_EQ(Called(clicked["ads"]["calls"], "ShowInterstitial"), c.due);
    Frames(2);
    // !Reward() is true once the screen is gone, which has to match whether the next level comes
    // at once.
    EXPECT_EQ(!Reward(), c.nextAtOnce);
    Seconds(1);
    EXPECT_FALSE(Reward());
    EXPECT_EQ(game().CurrentLevel(), kDoubleRewardLevel + 1);
    EXPECT_EQ(Coins(), before) << "declining pays nothing";
    // Counts from the snapshot made at the click, so it covers what was sent while the
    // interstitial ran and after it.
    EXPECT_EQ(EventsSent({{"kind", "progression"}, {"strings", {"ReplayPage", "carry", "3"}}}), c.due ? 1 : 0);
  }
}

TEST_F(RewardScreensTest, AFullGaugeOffersTheNextParkingLookAndTheGoalsWearIt) {
  OpenParking(3);
  if (HasFatalFailure()) return;
  ParkingScreen& p = *Parking();
  // The offer is the look after the current one: 3 leads to 4, and the picture's path carries that
  // number.
  EXPECT_EQ(p.OfferedParking(), 4);
  ASSERT_TRUE(p.ParkingSpriteRenderer->sprite);
  EXPECT_EQ(p.ParkingSpriteRenderer->sprite->path(), "Parking/img_parking_4_0");
  EXPECT_EQ(TextOf("ScoreText"), "(not shown)") << "the success screen is out of sight";
  EXPECT_FALSE(ButtonShown("BtnNoThank"));
  Click("BtnGet");
  EXPECT_EQ(EventsSent({{"kind", "progression"}, {"strings", {"park_get", "click", "1"}}}), 1);
  Frames(3);
  EXPECT_EQ(GGame::Game::SkinManager().CurrentParking.Value(), 4);
  EXPECT_EQ(SoundCount("parking_get"), 1);
  EXPECT_FALSE(ButtonShown("BtnGet"));
  Seconds(1);
  EXPECT_TRUE(Parking()) << "the look shows for a moment";
  Seconds(1.5);
  // By now 2.5 s have passed since the win, more than the two seconds after which the decline
  // would otherwise appear.
  EXPECT_FALSE(ButtonShown("BtnNoThank")) << "the decline stays away once the look is won";
  EXPECT_FALSE(Parking());
  EXPECT_EQ(game().CurrentLevel(), 2);
  // rfind with position 0 asks whether the path begins with the prefix, so whichever picture of
  // look 4 a goal wears is accepted.
  for (const auto& goal : game().Level->Goals)
    EXPECT_EQ(goal->_mark->sprite->path().rfind("Parking/img_parking_4_", 0), 0u) << "the goals wear the new look";
}

// The offered look as the lot's bays show it: its paint, and over the middle of it its sign, both at
// the bay's proportions (the picture the path names is the paint alone).
TEST_F(RewardScreensTest, TheParkingRewardShowsTheWholeLookAsABayShowsIt) {
  // lossyScale includes the scale of the parents, so sizes can be compared between the reward's
  // scene and the level, whose objects hang under different parents.
  const auto worldSize = [](const engine::SpriteRenderer& r) {
    const engine::Vector3 scale = r.transform().lossyScale();
    return engine::Vector2{r.drawnSize().x * scale.x, r.drawnSize().y * scale.y};
  };
  // Starting from 0 offers look 1 and from 3 look 4, so the proportions are checked for two
  // different pictures.
  for (const int parking : {0, 3}) {
    SCOPED_TRACE(parking);
    OpenParking(parking);
    if (HasFatalFailure()) return;
    const std::string look = std::to_string(parking + 1);
    const engine::SpriteRenderer* paint = ShownSprite("Parking/img_parking_" + look + "_0");
    const engine::SpriteRenderer* sign = ShownSprite("Parking/img_parking_sign_" + look + "_0");
    ASSERT_TRUE(paint) << "the look's paint";
    ASSERT_TRUE(sign) << "the look's sign";
    const Goal& bay = *game().Level->Goals.front();
    // k tells how much larger the paint is here than on a bay. Height and sign must follow the
    // same factor: if the paint were twice as wide, the sign would have to be twice as wide and
    // twice as high.
    const float k = worldSize(*paint).x / worldSize(*bay._mark).x;
    EXPECT_NEAR(worldSize(*paint).y / worldSize(*bay._mark).y, k, 1e-3f) << "the paint keeps the bay's shape";
    EXPECT_NEAR(worldSize(*sign).x / worldSize(*bay._sign).x, k, 1e-3f) << "the sign is as large on it as on a bay";
    EXPECT_NEAR(worldSize(*sign).y / worldSize(*bay._sign).y, k, 1e-3f);
    const engine::Vector3 p = paint->transform().position(), q = sign->transform().position();
    EXPECT_NEAR(q.x, p.x, 1e-3f);
    EXPECT_NEAR(q.y, p.y, 1e-3f);
    EXPECT_LT(q.z, p.z) << "the sign is nearer the camera, over the paint";
  }
}

TEST_F(RewardScreensTest, AVideoNotEarnedOrADeclineGoesOnWithoutTheLook) {
  struct Case {
    int parking, offered;
    bool decline;
  };
  // With every look won the last is offered again (the gauge no longer fills then).
  for (const Case c : {Case{4, 4, false}, Case{1, 2, true}}) {
    SCOPED_TRACE(c.parking);
    OpenParking(c.parking);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Parking()->OfferedParking(), c.offered);
    Ads(R"({"rewarded": {"outcome": "closedEarly"}})");
    if (c.decline) {
      // The decline button comes after two seconds, so the wait goes slightly beyond that before
      // the click.
      Seconds(2.1);
      Snapshot();
      Click("BtnNoThank");
    } else {
      Click("BtnGet");
    }
    Seconds(0.3);
    EXPECT_FALSE(Parking());
    EXPECT_EQ(GGame::Game::SkinManager().CurrentParking.Value(), c.parking);
    EXPECT_EQ(game().CurrentLevel(), 2);
    // The click event is sent when the button is pressed, whatever the video brings, so it counts
    // 1 even though the look was not won.
    EXPECT_EQ(EventsSent({{"kind", "progression"}, {"strings", {"park_get", "click", "1"}}}), c.decline ? 0 : 1);
  }
}

// Adds the skin offer, which no pass opens in these tests: Open passes the level and then asks the
// UI manager for the popup. Setup has to come before the first frame, so that the popup runs with
// its skin already chosen.
class SkinRewardTest : public RewardScreensTest {
 protected:
  // Over the success screen of a passed level, as a caller would offer it.
  SkinReward& Open(int skinId) {
    PassLevel();
    engine::GameObject* root = ui().ShowSkinReward();
    // Open returns a reference, so an ASSERT, which returns nothing, cannot be used here.
    EXPECT_NE(root, nullptr);
    SkinReward* popup = root->GetComponent<SkinReward>();
    popup->Setup(skinId);
    Frames(1);
    return *popup;
  }
};

TEST_F(SkinRewardTest, TheCancelButtonComesAfterTwoSecondsAndGoesOnWithoutTheSkin) {
  StartShipped({{"SkinRewardToPlayed", 3}});
  SkinReward& popup = Open(7);
  EXPECT_EQ(TextOf("LevelText"), "Level 1 Passed!");
  // The id is padded to two digits in the path, so skin 7 loads Skin07.
  EXPECT_EQ(popup.Icon->sprite()->path(), "Skin/PeopleSkinUI/Skin07");
  EXPECT_FALSE(ButtonShown("BtnCancel"));
  Seconds(2.05);
  Snapshot();
  Click("BtnCancel");
  // The stored 3 is replaced by -1 when the offer is declined, before another frame has run.
  EXPECT_EQ(GGame::Game::User().SkinRewardToPlayed.Value(), -1);
  EXPECT_EQ(EventsSent({{"kind", "progression"}, {"strings", {"Skin_get", "no", "1"}}}), 1);
  // The popup needs a frame to go, so its static reference is tested after this one.
  Frames(1);
  EXPECT_FALSE(SkinReward::Instance);
  EXPECT_FALSE(GGame::Game::SkinManager().GetSkinInfo(7)->IsUnlock);
  EXPECT_EQ(game().CurrentLevel(), 2);
}

TEST_F(SkinRewardTest, TheVideosOutcomeDecidesTheSkin) {
  struct Case {
    const char* outcome;
    int skin;  // one of its own: the profile keeps what a case unlocks
    bool unlocked, stays;
  };
  // A rewarded video unlocks the skin, puts it on and closes the popup. One closed early closes
  // the popup without the skin. A failed one leaves the popup open with the network notice, and
  // the level stays at 4.
  for (const Case c : {Case{"rewarded", 7, true, false}, Case{"closedEarly", 8, false, false},
                       Case{"failed", 9, false, true}}) {
    SCOPED_TRACE(c.outcome);
    // The outcome is nested under the name SkinReward, so it is set for that placement, while the
    // tests above set it for rewarded videos at large.
    startAds = std::string(R"({"rewarded": {"SkinReward": {"outcome": ")") + c.outcome + R"("}}})";
    StartShipped({{"SkinRewardToPlayed", 3}, {"LevelNum", 4}, {"CurrentSkinId", 1}, {"LastSkinRewardLevel", 0}});
    Open(c.skin);
    // Drops what starting, passing and opening have sent, so the counts below cover the click and
    // the half second after it.
    Snapshot();
    Click("BtnUse");
    Seconds(0.5);
    const Json snap = Snapshot();
    const Json& events = snap["analytics"];
    EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, 4) << "no interstitial follows on this level";
    EXPECT_EQ(GGame::Game::SkinManager().GetSkinInfo(c.skin)->IsUnlock, c.unlocked);
    EXPECT_EQ(GGame::Game::SkinManager().CurrentSkinId.Value(), c.unlocked ? c.skin : 1);
    EXPECT_EQ(static_cast<bool>(SkinReward::Instance), c.stays);
    EXPECT_EQ(snap["ui"]["texts"].contains("NetworkFail"), c.stays) << "the network notice";
    // While the popup stays open the offer is not settled, so the stored 3 is kept. In the other
    // two cases it becomes -1.
    EXPECT_EQ(GGame::Game::User().SkinRewardToPlayed.Value(), c.stays ? 3 : -1);
    // The game was started on level 4 and the pass has already raised the number, so 5 is stored,
    // while the analytics events still carry 4.
    EXPECT_EQ(GGame::Game::User().LastSkinRewardLevel.Value(), c.unlocked ? 5 : 0) << "the level number, raised by the pass";
    EXPECT_EQ(CountEvents(events, {{"kind", "progression"}, {"strings", {"Skin_get", "use", "4"}}}), 1);
    EXPECT_EQ(CountEvents(events, {{"kind", "progression"}, {"strings", {"SkinGet_page", "4"}}}), c.unlocked ? 1 : 0);
    EXPECT_EQ(CountEvents(events, {{"kind", "resource"}, {"itemType", "Skin_get"}}), c.unlocked ? 1 : 0);
    EXPECT_EQ(game().CurrentLevel(), c.stays ? 4 : 5);
  }
}

}  // namespace
