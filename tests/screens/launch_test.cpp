// The launch: the splash scene shows for half a second and two frames, opens the main scene, and
// the launch object goes two frames later; a second launch gives up at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_session.h"
#include "framework/content_paths.h"
#include "gameplay/game_play.h"
#include "platform/content/asset_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/launch.h"
#include "support/scratch_dir.h"

using namespace engine;

namespace {

// At this step the splash's half second is 30 frames.
constexpr double kFrame = 1.0 / 60;

class LaunchTest : public ::testing::Test {
 protected:
  // A fatal assertion cannot be used in a constructor, so a failed start is only recorded in
  // started; that is why each test asserts it before touching the session.
  LaunchTest() {
    GameOptions options;
    options.headless = true;
    options.dataDir = scratch.path();
    options.contentDir = AssetStore::DefaultRoot();
    session = std::make_unique<GameSession>(options);
    std::string error;
    started = session->Start(error);
    EXPECT_TRUE(started) << error;
  }
  std::string ActiveScene() { return session->engine().scenes().GetActiveScene()->name(); }
  double Time() { return session->engine().time().time; }
  // Frames until the active scene is `name`; false after `limit`.
  bool FramesUntilScene(const std::string& name, int limit = 120) {
    // Runs no frame if the scene is already active. The default limit of 120 frames is 2 s, well
    // above the splash's roughly 0.53 s, so reaching it means the scene change did not come.
    for (int i = 0; i < limit && ActiveScene() != name; ++i) session->Frame(kFrame);
    return ActiveScene() == name;
  }

  // Declared before session, so it exists when the constructor body passes its path on, and it is
  // destroyed after the session that uses the directory.
  const enginetest::ScratchDir scratch{"launch"};
  std::unique_ptr<GameSession> session;
  bool started = false;
};

TEST_F(LaunchTest, TheSplashShowsHalfASecondAndTwoFramesThenMainOpensAndTheLaunchGoes) {
  ASSERT_TRUE(started);
  EXPECT_EQ(ActiveScene(), ContentPaths::LaunchScene);
  // The launch object is looked for only after a first frame has run.
  session->Frame(kFrame);
  ASSERT_TRUE(Launch::Instance);
  EXPECT_FALSE(GamePlay::Instance) << "nothing of the main scene is there yet";
  ASSERT_TRUE(FramesUntilScene(ContentPaths::MainScene));
  const double opened = Time();
  // With 1/60 s frames the window is about 0.533 s to 0.567 s: the two frames of the rule plus two
  // of slack. The 1e-9 absorbs rounding from adding up frame times.
  EXPECT_GE(opened, 0.5 + 2 * kFrame - 1e-9);
  EXPECT_LE(opened, 0.5 + 4 * kFrame + 1e-9);
  ASSERT_TRUE(Launch::Instance) << "the launch object survives the scene change";
  // Living in the keep-alive scene is what lets the object outlast the splash scene, which is gone
  // by the next check.
  EXPECT_EQ(Launch::Instance->gameObject().scene(), &session->engine().scenes().KeepAliveScene());
  EXPECT_EQ(session->engine().scenes().GetSceneByName(ContentPaths::LaunchScene), nullptr) << "the splash is replaced";
  session->Frame(kFrame);
  EXPECT_TRUE(Launch::Instance);
  session->Frame(kFrame);
  EXPECT_FALSE(Launch::Instance) << "two frames after Main, the launch has closed itself";
  EXPECT_TRUE(session->RunUntilReady(kFrame)) << "and play starts on the player's level";
}

TEST_F(LaunchTest, ASecondLaunchGivesUpWhileTheFirstIsAlive) {
  ASSERT_TRUE(started);
  session->Frame(kFrame);
  // A plain pointer is enough here, as it is only compared for identity.
  Launch* first = Launch::Instance.Get();
  // A Ref tests false once its object is destroyed, so it can still be asked about the second
  // launch afterwards; a plain pointer would dangle.
  const Ref<GameObject> second = GameObject::Create("Launch2");
  second->AddComponent<Launch>();
  session->Frame(kFrame);
  EXPECT_EQ(Launch::Instance.Get(), first);
  EXPECT_FALSE(second) << "the second copy destroyed its own object";
  ASSERT_TRUE(FramesUntilScene(ContentPaths::MainScene)) << "the first goes on as before";
}

TEST_F(LaunchTest, TheAppOpenAdsReportsAreLoggedAndOneAfterTheCloseFindsNoLaunch) {
  ASSERT_TRUE(started);
  session->Frame(kFrame);
  // Taken after the first frame, so messages logged during the start stay out of the exact
  // comparison below.
  const uint64_t mark = Debug::LastSequence();
  Launch::Instance->OnOpenAdsShow("shown");
  EXPECT_FALSE(Launch::Instance->m_showOpenAdsFinished);
  Launch::Instance->OnOpenAdsClosed("closed");
  EXPECT_TRUE(Launch::Instance->m_showOpenAdsFinished);
  std::vector<std::string> lines;
  for (const LogEntry& e : Debug::Since(mark)) lines.push_back(e.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Launch: OnOpenAdsShow", "Launch: OnOpenAdsClosed"}));
  // Play being ready does not yet mean the launch is gone, so one more frame runs before the
  // check.
  ASSERT_TRUE(session->RunUntilReady(kFrame));
  session->Frame(kFrame);
  EXPECT_FALSE(Launch::Instance) << "a late report has no launch object to reach";
}

TEST_F(LaunchTest, TheSplashShowsTheGamesNameAndEmblem) {
  ASSERT_TRUE(started);
  session->Frame(kFrame);
  std::vector<std::string> texts;
  bool emblem = false;
  for (GameObject* root : session->engine().scenes().GetActiveScene()->rootObjects()) {
    for (Text* t : root->GetComponentsInChildren<Text>()) texts.push_back(t->text());
    // An image may have no sprite, so that is tested before its texture; one loaded picture
    // anywhere under the roots is enough.
    for (Image* i : root->GetComponentsInChildren<Image>()) emblem = emblem || (i->sprite() && i->sprite()->texture);
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Vandrel"), texts.end());
  EXPECT_TRUE(emblem) << "the emblem's picture is loaded";
}

}  // namespace
