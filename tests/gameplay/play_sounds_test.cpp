// The sounds of play: the drawing loop while a finger draws, the start of the cars when a release
// sets them off, and the rewind when a touch sends a moved lot back.
#include <gtest/gtest.h>

#include "device/audio_manager.h"
#include "gameplay/game_play.h"
#include "gameplay/vehicle.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "support/scenario_test.h"

namespace {

// Splits a drag into press, moves and release, so that a test can look at the sounds while the
// finger is still down.
class PlaySoundsTest : public gametest::ScenarioTest {
 protected:
  // Whether a pool source is sounding the drawing loop now.
  bool Drawing() const {
    // The clip's name alone is not enough, as a source may hold a clip without playing it; both
    // must be true.
    for (const auto& s : AudioManager::Instance->Pool())
      if (s && s->clip && s->clip->name == "route_draw" && s->isPlaying()) return true;
    return false;
  }
  void Press(const std::string& id) { runner->Pointer(headless::PointerKind::Down, runner->ScreenPointOf(MarkerOf(id))); }
  void MoveTo(engine::Vector2 ground) { runner->Pointer(headless::PointerKind::Move, runner->ScreenPointOf(ground)); }
  // Lifts at the last pointer position, so the release itself adds no movement to the route.
  void Release() { runner->Pointer(headless::PointerKind::Up, runner->lastPointer()); }
};

TEST_F(PlaySoundsTest, TheDrawingLoopSoundsFromTheFirstPointUntilTheFingerLifts) {
  StartLevel("two_cars");
  Press("red");
  Frames(10);
  EXPECT_FALSE(Drawing()) << "a press alone draws nothing";
  MoveTo({-3, -5});
  MoveTo({-3, -4});
  EXPECT_TRUE(Drawing());
  Frames(30);
  EXPECT_TRUE(Drawing()) << "it loops while the finger rests mid-route";
  MoveTo({-3, -3});
  EXPECT_EQ(SoundCount("route_draw"), 1) << "one loop per route, not one per point";
  Release();
  EXPECT_FALSE(Drawing());
  Frames(2);
  EXPECT_FALSE(Drawing());
}

TEST_F(PlaySoundsTest, TheDrawingLoopEndsWhenTheRouteReachesItsBay) {
  StartLevel("two_cars");
  Press("red");
  // Steps of 0.5 from -5 to 6 give 23 moves up the column, ending in the red bay.
  for (float z = -5; z <= 6; z += 0.5f) MoveTo({-3, z});
  ASSERT_FALSE(game().IsPressed()) << "the route should be complete at the bay";
  EXPECT_FALSE(Drawing()) << "the finger still down, but the route is done";
  Release();
}

TEST_F(PlaySoundsTest, ACarStartSoundsOncePerReleaseThatSetsCarsOff) {
  StartLevel("two_cars");
  Press("red");
  Release();
  EXPECT_EQ(SoundCount("car_start"), 0) << "a tap sets nothing off";
  DragFrom("red", {{-3, 0}});
  EXPECT_EQ(SoundCount("car_start"), 1);
  // Red is already driving when blue is drawn. Blue's release sets both off again, yet the count
  // rises by one, from 1 to 2.
  Seconds(0.1);
  DragFrom("blue", {{3, 0}});
  ASSERT_TRUE(vehicle("red").Moving && vehicle("blue").Moving);
  EXPECT_EQ(SoundCount("car_start"), 2) << "two cars off together: one start";
}

TEST_F(PlaySoundsTest, TheRewindSoundsOnlyWhenSomethingHadMoved) {
  StartLevel("two_cars");
  Press("red");
  Release();
  EXPECT_EQ(SoundCount("rewind"), 0) << "a lot at rest has nothing to rewind";
  DragFrom("red", {{-3, 0}});
  EXPECT_EQ(SoundCount("rewind"), 0) << "the press that starts a route rewinds a lot still at rest";
  // Gives red time to drive away from its start, so that the next touch has something to send
  // back.
  Seconds(0.5);
  Press("blue");
  EXPECT_EQ(SoundCount("rewind"), 1) << "the touch sent the driven car back";
  Release();
  // The lot is at rest again after the rewind, so this press adds no sound; the count reaches 2
  // with the undo below.
  DragFrom("red", {{-3, 0}});
  Seconds(0.5);
  game().Undo();  // the run
  EXPECT_EQ(SoundCount("rewind"), 2) << "undoing a run rewinds the lot";
  // Lets the slide back finish, so that the second undo meets a lot at rest and the count stays at
  // 2.
  Seconds(1);
  game().Undo();  // a route: the lot is already back
  EXPECT_EQ(SoundCount("rewind"), 2);
}

}  // namespace
