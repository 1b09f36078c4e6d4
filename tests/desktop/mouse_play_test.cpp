// The game played with the mouse and keyboard through SDL's events, as a player at the desktop
// plays it: the drag goes through the window, the pointer input and the event system into the
// game controller.
#include <gtest/gtest.h>

#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/level.h"
#include "gameplay/vehicle.h"
#include "platform/core/time.h"
#include "tests/desktop/desktop_fixture.h"

using namespace engine;

namespace {

class MousePlayTest : public desktoptest::DesktopTest {
 protected:
  bool RunUntilResult(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (GamePlay::Instance->GameState == GameState::Result) return true;
      Frames(1);
    }
    return GamePlay::Instance->GameState == GameState::Result;
  }
};

TEST_F(MousePlayTest, LevelOneIsWonWithAMouseDragAndEnterGoesOn) {
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  GamePlay& play = *GamePlay::Instance;
  for (const auto& drag : SolutionOf("level_001.json")) MouseDrag(StartMarkerOf(drag.id), drag.path);
  ASSERT_EQ(play.UndoStack().size(), 2u) << "the drag did not draw a route";
  ASSERT_TRUE(RunUntilResult(20)) << "the car did not park";
  PushKey(SDLK_RETURN);  // during the celebration there is no next-level button yet
  Frames(1);
  EXPECT_EQ(play.GameState, GameState::Result);
  Frames(static_cast<int>(1.5 / kFrame));  // the success sequence raises the level number
  EXPECT_EQ(GGame::Game::User().LevelNum(), 2);
  EXPECT_EQ(play.CurrentLevel(), 1);

  PushKey(SDLK_RETURN);
  Frames(1);
  EXPECT_EQ(play.GameState, GameState::Gaming);
  for (int i = 0; i < 600 && !play.IsStageReady(); ++i) Frames(1);
  EXPECT_EQ(play.CurrentLevel(), 2);
  EXPECT_EQ(GGame::Game::User().LevelNum(), 2);
}

TEST_F(MousePlayTest, KeyboardStandsInForTheButtons) {
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  GamePlay& play = *GamePlay::Instance;

  PushKey(SDLK_RETURN);  // not on a result: nothing
  Frames(1);
  EXPECT_EQ(play.CurrentLevel(), 1);
  EXPECT_TRUE(play.IsStageReady());

  const auto solution = SolutionOf("level_001.json");
  ASSERT_FALSE(solution.empty());
  // Half the route only, so the car stops short of its bay.
  std::vector<Vector2> half(solution[0].path.begin(), solution[0].path.begin() + 1);
  MouseDrag(StartMarkerOf(solution[0].id), half);
  ASSERT_EQ(play.UndoStack().size(), 2u);
  PushKey(SDLK_z);  // without Control: nothing
  Frames(1);
  EXPECT_EQ(play.UndoStack().size(), 2u);
  PushKey(SDLK_z, KMOD_LCTRL);
  Frames(1);
  EXPECT_EQ(play.UndoStack().size(), 1u);
  EXPECT_TRUE(play.HasUndo);

  const int resets = play.ResetCount;
  PushKey(SDLK_r);
  Frames(1);
  EXPECT_EQ(play.ResetCount, resets + 1);
  EXPECT_TRUE(play.UndoStack().empty());
  EXPECT_EQ(play.GameState, GameState::Gaming);

  // Escape pauses; the overlay covers the buttons, so their keys do nothing until it closes.
  MouseDrag(StartMarkerOf(solution[0].id), half);
  ASSERT_EQ(play.UndoStack().size(), 2u);
  PushKey(SDLK_ESCAPE);
  Frames(2);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  PushKey(SDLK_z, KMOD_LCTRL);
  Frames(1);
  EXPECT_EQ(play.UndoStack().size(), 2u);
  PushKey(SDLK_ESCAPE);
  Frames(2);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  PushKey(SDLK_z, KMOD_LCTRL);
  Frames(1);
  EXPECT_EQ(play.UndoStack().size(), 1u);
}

}  // namespace
