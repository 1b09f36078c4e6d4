// Game sessions own the game's state: several run one after another in one process, each from its
// own profile, and an ended session leaves no manager or instance behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "ads/ads.h"
#include "ads/banner_ad.h"
#include "ads/ui_banner.h"
#include "app/game_session.h"
#include "device/audio_manager.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/game_play.h"
#include "gameplay/level_manager.h"
#include "gameplay/manager.h"
#include "platform/content/asset_store.h"
#include "platform/prefs/pref_store.h"
#include "skins/skin_manager.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Gives each started session a new scratch folder for its profile. The folders belong to the
// fixture, so they outlive the sessions held by a test body's local variables.
class GameSessionTest : public ::testing::Test {
 protected:
  std::unique_ptr<GameSession> StartSession() {
    GameOptions options;
    options.headless = true;
    options.dataDir = dirs_.emplace_back(std::make_unique<enginetest::ScratchDir>("session"))->path();
    options.contentDir = engine::AssetStore::DefaultRoot();
    auto session = std::make_unique<GameSession>(options);
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function
    // and this one returns the session.
    EXPECT_TRUE(session->Start(error)) << error;
    EXPECT_TRUE(session->RunUntilReady(1.0 / 60));
    return session;
  }

 private:
  // Kept until the test ends, even for sessions that have already been destroyed.
  std::vector<std::unique_ptr<enginetest::ScratchDir>> dirs_;
};

TEST_F(GameSessionTest, ThreeSessionsInOneProcessEachStartFromTheirOwnFreshProfile) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    std::unique_ptr<GameSession> session = StartSession();
    ASSERT_TRUE(GamePlay::Instance);
    ASSERT_TRUE(GamePlay::Instance->IsStageReady());
    User& user = GGame::Game::User();
    EXPECT_EQ(user.LevelNum(), 1) << "the last session's progress does not leak in";
    EXPECT_EQ(user.Coins.Value(), 0);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("Coins", -1), 0);
    EXPECT_FALSE(GGame::Game::LevelManager().StageList.empty()) << "the level table is read again";
    EXPECT_FALSE(GGame::Game::SkinManager().SkinList.empty()) << "the skin table is read again";
    // Values unlike the fresh profile's 0 coins and level 1, so a leak would fail the checks at
    // the top of the next round.
    user.Coins.SetValue(7 + round);
    user.SetLevelNum(4 + round);
    // Taken while the controller is alive; after the reset the address is only printed, not
    // followed.
    GamePlay* controller = GamePlay::Instance.Get();
    session.reset();
    EXPECT_FALSE(GamePlay::Instance) << "the controller of session " << round << " (" << controller << ") is gone";
    EXPECT_FALSE(Vandrel::Game::Manager::Instance);
    EXPECT_FALSE(AudioManager::Instance);
    EXPECT_FALSE(Ads::Instance);
    EXPECT_FALSE(BannerAd::Instance);
    EXPECT_FALSE(UIBanner::Instance);
  }
}

// The threads of this process, as the system counts them.
int ThreadCount() {
  int n = 0;
  // Linux lists one directory here per thread, the main one included.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++n;
  return n;
}

TEST_F(GameSessionTest, TheAdNetworksThreadStopsWithItsSession) {
  // Compared as a difference, so threads that the process already runs do not matter.
  const int before = ThreadCount();
  std::unique_ptr<GameSession> session = StartSession();
  ASSERT_TRUE(Ads::Instance);
  EXPECT_GT(ThreadCount(), before);
  session.reset();
  // Exact equality means the thread must have ended by the time the session's destructor returns.
  EXPECT_EQ(ThreadCount(), before);
}

TEST_F(GameSessionTest, TwoSessionsAliveAtOnceEachHaveTheirOwnController) {
  std::unique_ptr<GameSession> older = StartSession();
  GamePlay* olderController = GamePlay::Instance.Get();
  GGame::Game::User().Coins.SetValue(9);
  std::unique_ptr<GameSession> newer = StartSession();
  ASSERT_TRUE(GamePlay::Instance) << "the newer session's controller did not give up for the older one's";
  EXPECT_NE(GamePlay::Instance.Get(), olderController);
  EXPECT_TRUE(GamePlay::Instance->IsStageReady());
  EXPECT_EQ(GGame::Game::User().Coins.Value(), 0);
  // While both live, the global accessors lead to the newer session; ending it must hand them back
  // to the older one with its state untouched, the 9 coins included.
  newer.reset();
  EXPECT_EQ(GamePlay::Instance.Get(), olderController);
  EXPECT_EQ(GGame::Game::User().Coins.Value(), 9);
}

TEST_F(GameSessionTest, AProfileKeptInItsFolderIsReadByTheNextSessionOnIt) {
  const enginetest::ScratchDir kept("session-kept");
  GameOptions options;
  options.headless = true;
  options.dataDir = kept.path();
  options.contentDir = engine::AssetStore::DefaultRoot();
  for (int round = 0; round < 2; ++round) {
    // Local to the loop body, so the first session is destroyed before the second opens the same
    // folder.
    GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    session.Frame(1.0 / 60);
    // Round 0 finds a new profile with 0 coins, round 1 the 3 that the round before left.
    EXPECT_EQ(GGame::Game::User().Coins.Value(), round * 3);
    GGame::Game::User().Coins.SetValue(3);
  }
}

}  // namespace
