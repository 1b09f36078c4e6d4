/*
 * Starts the shipped game and checks how its controller turns the stored level number into a
 * theme, a lot and a camera position, and how sub-scenes and restarts affect the lot on show. A
 * level change takes two steps in this order: SetLevelNum on the user, then NextLevel or ResetGame
 * to act on it. Lots are compared as lists of vehicle names and ground places, read from a level
 * template on one side and from the live level on the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/level_bundle.h"
#include "gameplay/level_manager.h"
#include "gameplay/manager.h"
#include "gameplay/vehicle.h"
#include "platform/camera/camera.h"
#include "platform/content/asset_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/scenario_test.h"

namespace {

class ControllerTest : public gametest::ScenarioTest {
 protected:
  // With no theme loaded this gives "(none)", so a comparison fails with readable text instead of
  // reading through an empty pointer.
  std::string ThemeName() { return game().Theme ? game().Theme->name() : "(none)"; }
  float CameraX() { return game().GameCamera->transform().position().x; }
  // Every vehicle of a level hierarchy by name and ground place (to a centimetre, as the live
  // ones settle on the ground): what tells one lot from another.
  static std::vector<std::string> Lot(engine::GameObject& level) {
    std::vector<std::string> lot;
    for (const auto* v : level.GetComponentsInChildren<Vandrel::Game::Vehicle>(true)) {
      const engine::Vector3 p = v->transform().localPosition();
      // Hundredths are rounded to whole numbers, so x 1.234 and x 1.2312 both become 123. The
      // height is left out because settling on the ground changes it. The list keeps the order of
      // the hierarchy, so two lots match only if their vehicles also come in the same order.
      lot.push_back(v->gameObject().name() + " at " + std::to_string(std::lround(p.x * 100)) + ", " +
                    std::to_string(std::lround(p.z * 100)));
    }
    return lot;
  }
  engine::GameObject& LevelTemplate(const std::string& name) {
    engine::GameObject* templ = engine::AssetStore::Current().LoadTemplate("levels/" + name);
    EXPECT_NE(templ, nullptr) << name;
    return *templ;
  }
};

// The expected names follow ((level - 1) / 5) % 3 + 1 in whole numbers: level 10 gives 9 / 5 = 1,
// so theme 2, while level 16 gives 15 / 5 = 3, which wraps round to theme 1. The cases sit at the
// ends of the runs, where an error of one level would show.
TEST_F(ControllerTest, ThemesFollowTheLevelInRunsOfTheInterval) {
  const std::pair<int, const char*> cases[] = {{1, "Theme_1(Clone)"},  {5, "Theme_1(Clone)"},  {6, "Theme_2(Clone)"},
                                               {10, "Theme_2(Clone)"}, {11, "Theme_3(Clone)"}, {15, "Theme_3(Clone)"},
                                               {16, "Theme_1(Clone)"}};
  for (const auto& [level, theme] : cases) {
    SCOPED_TRACE(level);
    // Drops the session of the case before, so the theme seen comes from a start at this level and
    // not from a switch during play.
    session.reset();
    StartShipped({{"LevelNum", level}});
    EXPECT_EQ(ThemeName(), theme) << "the scene's own theme object is replaced at start";
    EXPECT_EQ(game().CurrentLevel(), level);
  }
}

TEST_F(ControllerTest, TheCameraSlidesBetweenLevelsUnlessTheThemeChanges) {
  StartShipped({{"LevelNum", 5}});
  const float restX = CameraX();
  GGame::Game::User().SetLevelNum(6);
  game().NextLevel();  // 5 -> 6 switches the theme: no slide, ready at once
  EXPECT_TRUE(game().IsStageReady());
  EXPECT_EQ(CameraX(), restX);
  GGame::Game::User().SetLevelNum(7);
  game().NextLevel();  // 6 -> 7: out to the left, in from the right, 0.3 s each
  EXPECT_FALSE(game().IsStageReady());
  Seconds(0.15);
  // A quarter of the way through the 0.6 s slide the camera has moved to the right, which carries
  // the old lot out to the left. At 0.45 s it is left of its rest place and coming back, so the
  // new lot enters from the right.
  EXPECT_GT(CameraX(), restX + 5);
  Seconds(0.3);
  EXPECT_LT(CameraX(), restX);
  EXPECT_FALSE(game().IsStageReady());
  Seconds(0.3);
  EXPECT_TRUE(game().IsStageReady());
  EXPECT_EQ(CameraX(), restX) << "lands exactly at rest";
  EXPECT_EQ(game().CurrentLevel(), 7);
}

TEST_F(ControllerTest, LevelNamesWrapPastTheEndOfTheBundle) {
  StartShipped();
  LevelBundle& bundle = *game().Manager->_levelBundle;
  const size_t n = bundle._levelNames.size();
  const auto first = Lot(LevelTemplate(bundle._levelNames.front()));
  // Guards for the final comparison: if the first lot equalled the last or the second, a wrap that
  // landed one place off would pass unnoticed. The bundle therefore needs at least two names.
  ASSERT_NE(first, Lot(LevelTemplate(bundle._levelNames.back()))) << "the first and last lots must tell apart";
  ASSERT_NE(first, Lot(LevelTemplate(bundle._levelNames[1])));
  // With n names, level n + 1 has the index n, and n % n = 0 is the first name again. The level
  // number itself is not wrapped, as the check of CurrentLevel shows.
  GGame::Game::User().SetLevelNum(static_cast<int>(n) + 1);
  game().ResetGame(false);
  Frames(1);
  EXPECT_EQ(game().CurrentLevel(), static_cast<int>(n) + 1);
  EXPECT_EQ(Lot(game().Level->gameObject()), first) << "the level after the last plays the first lot";
}

TEST_F(ControllerTest, ContentAndProfileValuesThatWouldBreakTheArithmeticAreHandled) {
  // A stored level number below 1 plays level 1: its lot and its table row.
  for (const int below : {0, -7}) {
    SCOPED_TRACE(below);
    session.reset();
    StartShipped({{"LevelNum", below}});
    // The stored number is reported unchanged, -7 stays -7; it is the look-ups of the lot and the
    // table row that fall back to the first entry.
    EXPECT_EQ(game().CurrentLevel(), below);
    ASSERT_TRUE(game().Level);
    EXPECT_EQ(game().GetLevelPoint(), 0);
    EXPECT_FALSE(game().HasDoubleReward());
    const LevelManager& table = GGame::Game::LevelManager();
    EXPECT_EQ(table.GetStageInfo(below).StageId, table.StageList.front().StageId);
    const LevelBundle& bundle = *game().Manager->_levelBundle;
    engine::GameObject* first = engine::AssetStore::Current().LoadTemplate("levels/" + bundle._levelNames.front());
    ASSERT_NE(first, nullptr);
    // Sets make the comparison independent of the order in which the level lists its vehicles.
    std::set<std::string> loaded, expected;
    for (const auto& v : game().Level->Vehicles) loaded.insert(v->gameObject().name());
    for (const auto* v : first->GetComponentsInChildren<Vandrel::Game::Vehicle>(true))
      expected.insert(v->gameObject().name());
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(game().Level->gameObject().name(), first->name() + "(Clone)");
  }
  // A switch interval of 0 would divide by zero: it counts as 1, with an error line.
  game().Manager->_backgroundSwitchInterval = 0;
  // Remembers the place in the log, so that an error line written before the reset cannot satisfy
  // the search below.
  const uint64_t mark = engine::Debug::LastSequence();
  GGame::Game::User().SetLevelNum(2);
  game().ResetGame(false);
  // (2 - 1) / 1 = 1 selects the second theme. At the interval of 5 level 2 would still show
  // Theme_1, so this name proves that the fallback was used.
  EXPECT_EQ(ThemeName(), "Theme_2(Clone)") << "level 2 at an interval of 1";
  bool reported = false;
  for (const engine::LogEntry& e : engine::Debug::Since(mark))
    reported = reported || e.text.find("_backgroundSwitchInterval") != std::string::npos;
  EXPECT_TRUE(reported);
  game().Manager->_backgroundSwitchInterval = 5;
}

TEST_F(ControllerTest, SubScenesHideTheLotOrLeaveItVisible) {
  StartShipped();
  engine::GameObject& root = game().MainRoot->gameObject();
  game().ShowSkinScene();
  EXPECT_FALSE(root.activeSelf());
  game().CloseSkinScene();
  EXPECT_TRUE(root.activeSelf());
  game().ShowCoinRewardScene();
  EXPECT_TRUE(root.activeSelf());
  Frames(2);
  EXPECT_TRUE(game().Level) << "closing or opening a sub-scene never reloads the level by itself";
}

TEST_F(ControllerTest, EnteringPlayResetsTimeAndCountsPlays) {
  StartShipped();
  const int plays = GGame::Game::User().CurrentPlayCount;
  // Stops time first, so that the 1.0 read afterwards must come from EnterGameState. The play
  // count is likewise compared with its value before the call, whatever the start has added to it.
  engine::Time::SetTimeScale(0);
  game().EnterGameState();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(GGame::Game::User().CurrentPlayCount, plays + 1);
}

// A lot loaded between frames is dressed by its objects' first run in the next frame; the desktop
// draws no picture until then. Behind the shop the lot is not drawn at all, so the shop's pictures
// never wait for it.
TEST_F(ControllerTest, ALotIsDressedOnceItsObjectsFirstRan) {
  StartShipped();
  EXPECT_TRUE(game().IsLotDressed());
  game().Restart();
  EXPECT_FALSE(game().IsLotDressed());
  Frames(1);
  EXPECT_TRUE(game().IsLotDressed());
  game().ShowSkinScene();
  game().Restart();
  // No frame has run since this restart, so the lot's objects have not had their first run; the
  // answer is true purely because the shop hides the lot.
  EXPECT_TRUE(game().IsLotDressed()) << "a lot behind the shop held the pictures back";
  game().CloseSkinScene();
  Frames(1);
  EXPECT_TRUE(game().IsLotDressed());
}

}  // namespace
