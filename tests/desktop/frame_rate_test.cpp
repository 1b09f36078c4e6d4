// The desktop plays what the headless runner plays, whatever the display does: a recorded mouse
// drawing of a level's reference solution, shown at uneven or at very different frame rates,
// moves every vehicle and crate exactly as the same input does headless.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "app/game_session.h"
#include "gameplay/block.h"
#include "gameplay/item.h"
#include "gameplay/level.h"
#include "gameplay/level_file.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/camera/screen.h"
#include "platform/input/pointer_input.h"
#include "tests/desktop/desktop_fixture.h"

using namespace engine;

namespace {

constexpr float kMouseStep = 0.3f;             // ground units between two mouse moves
constexpr double kMouseInterval = 1.0 / 60;    // real seconds between two mouse events
constexpr double kAfterTheDrags = 3.5;         // real seconds played after the last release
constexpr int kWindowWidth = 135, kWindowHeight = 240;

struct MouseEvent {
  double at;  // real seconds after the first press
  Uint32 type;
  Vector3 ground;
};

// What the game saw: each pointer event with the game frame that dispatched it, and where every
// vehicle and block stood after given frames.
struct Recording {
  std::vector<std::pair<uint64_t, RawPointerEvent>> events;
  std::map<uint64_t, std::vector<Vector3>> poses;
  size_t vehicles = 0;  // the poses list the vehicles first, then the blocks
  bool solved = false;
  int coins = 0;
};

std::vector<Vector3> Poses(const Vandrel::Game::Level& level) {
  std::vector<Vector3> out;
  for (const auto& v : level.Vehicles) out.push_back(v->transform().position());
  for (const auto& b : level.Blocks) out.push_back(b->transform().position());
  return out;
}

uint64_t FrameCount() { return Engine::Current().time().frameCount; }

class FrameRateTest : public desktoptest::DesktopTest {
 protected:
  // The level's reference solution as a mouse draws it, one event every 1/60 s of real time.
  std::vector<MouseEvent> RecordedDrags(int level) {
    std::ostringstream name;
    name << "level_" << std::setw(3) << std::setfill('0') << level << ".json";
    std::vector<MouseEvent> events;
    double at = 0;
    for (const LevelFile::SolutionDrag& drag : SolutionOf(name.str().c_str())) {
      Vector3 from = StartMarkerOf(drag.id);
      events.push_back({at, SDL_MOUSEBUTTONDOWN, from});
      for (const Vector2& to : drag.path) {
        const Vector3 target{to.x, 0, to.y};
        const int steps = std::max(1, static_cast<int>(std::ceil(Vector3::Distance(from, target) / kMouseStep)));
        for (int i = 1; i <= steps; ++i)
          events.push_back({at += kMouseInterval, SDL_MOUSEMOTION, Vector3::Lerp(from, target, static_cast<float>(i) / steps)});
        from = target;
      }
      events.push_back({at += kMouseInterval, SDL_MOUSEBUTTONUP, from});
      at += kMouseInterval;
    }
    return events;
  }

  // Starts the desktop game at `level` and plays the events as SDL mouse events, each pushed
  // before the first picture drawn after its time, the pictures `nextFrame()` seconds apart.
  Recording PlayOnTheDesktop(int level, const std::function<double()>& nextFrame) {
    Recording rec;
    game.reset();
    StartAt(level);
    if (IsSkipped() || HasFatalFailure()) return rec;
    // A small window draws quickly; what is drawn plays no part here.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), kWindowWidth, kWindowHeight);
    game->Frame(0);
    const std::vector<MouseEvent> events = RecordedDrags(level);
    const int listener = PointerInput::Current().AddListener(
        [&rec](const RawPointerEvent& e) { rec.events.emplace_back(FrameCount(), e); });
    const double end = events.back().at + kAfterTheDrags;
    size_t next = 0;
    SDL_Point last{};
    for (double now = 0; now < end;) {
      const double seconds = nextFrame();
      now += seconds;
      for (; next < events.size() && events[next].at <= now; ++next) {
        if (events[next].type != SDL_MOUSEBUTTONUP) last = WindowPointOf(events[next].ground);
        PushMouse(events[next].type, last);
      }
      game->Frame(seconds);
      game->Present();
      rec.poses[FrameCount()] = Poses(*GamePlay::Instance->Level);
    }
    PointerInput::Current().RemoveListener(listener);
    rec.solved = GamePlay::Instance->GameState == GameState::Result;
    rec.coins = GamePlay::Instance->Level->GetEatCoins();
    rec.vehicles = GamePlay::Instance->Level->Vehicles.size();
    screenWidth_ = game->window().drawableWidth();
    screenHeight_ = game->window().drawableHeight();
    return rec;
  }

  // The same pointer events on the same game frames, in the headless game on a screen of the
  // window's size.
  Recording ReplayHeadless(int level, const Recording& desktop) {
    game.reset();
    GameOptions options;
    options.headless = true;
    options.dataDir = dataDir / "headless";
    options.contentDir = AssetStore::DefaultRoot();
    Recording rec;
    {
      GameSession session(options);
      std::string error;
      EXPECT_TRUE(session.Start(error, [&] {
        Prefs::SetInt(AttrName::LevelNum, level);
        Screen::SetSize(screenWidth_, screenHeight_);
      })) << error;
      auto next = desktop.events.begin();
      const uint64_t last = desktop.poses.rbegin()->first;
      while (FrameCount() < last) {
        for (; next != desktop.events.end() && next->first == FrameCount() + 1; ++next) PointerInput::Current().Queue(next->second);
        session.Frame(kFrame);
        if (desktop.poses.count(FrameCount())) rec.poses[FrameCount()] = Poses(*GamePlay::Instance->Level);
      }
      rec.solved = GamePlay::Instance->GameState == GameState::Result;
      rec.coins = GamePlay::Instance->Level->GetEatCoins();
    }
    return rec;
  }

  // The first frame at which the two recordings place something differently, or 0.
  static uint64_t FirstDifference(const Recording& a, const Recording& b, float tolerance) {
    for (const auto& [frame, poses] : a.poses) {
      const auto other = b.poses.find(frame);
      if (other == b.poses.end() || other->second.size() != poses.size()) return frame;
      for (size_t i = 0; i < poses.size(); ++i)
        if (Vector3::Distance(poses[i], other->second[i]) > tolerance) return frame;
    }
    return 0;
  }

  int screenWidth_ = 0, screenHeight_ = 0;
};

// Level 20: the bulldozer clears a crate out of a bay while four cars drive. Pictures 4 to 45 ms
// apart, with a 150 ms stall now and then.
TEST_F(FrameRateTest, UnevenPicturesPlayExactlyWhatTheHeadlessRunnerPlays) {
  std::mt19937 random(20);
  std::uniform_real_distribution<double> ms(4, 45);
  int picture = 0;
  const Recording desktop = PlayOnTheDesktop(20, [&] { return (++picture % 40 == 0 ? 150 : ms(random)) / 1000; });
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(desktop.solved) << "the recorded drags did not pass the level on the desktop";
  const Recording headless = ReplayHeadless(20, desktop);
  EXPECT_TRUE(headless.solved);
  EXPECT_EQ(headless.coins, desktop.coins);
  EXPECT_EQ(FirstDifference(desktop, headless, 1e-4f), 0u) << "the desktop and headless runs part at this frame";
}

// Level 10: the bulldozer shoves a crate through the gap ahead of the car. The finger is read once
// a picture, so at 30 pictures a second the release may reach the game a frame earlier than at
// 144; the runs then start on another beat of the 0.02 s physics step and the crate comes to rest
// elsewhere, but every vehicle ends where its route does.
TEST_F(FrameRateTest, ThirtyAndHundredFortyFourPicturesASecondEndTheSame) {
  const Recording slow = PlayOnTheDesktop(10, [] { return 1.0 / 30; });
  if (IsSkipped() || HasFatalFailure()) return;
  const Recording fast = PlayOnTheDesktop(10, [] { return 1.0 / 144; });
  ASSERT_TRUE(slow.solved);
  ASSERT_TRUE(fast.solved);
  EXPECT_EQ(slow.coins, fast.coins);
  ASSERT_EQ(slow.vehicles, fast.vehicles);
  const std::vector<Vector3>& a = slow.poses.rbegin()->second;
  const std::vector<Vector3>& b = fast.poses.rbegin()->second;
  for (size_t i = 0; i < slow.vehicles; ++i) EXPECT_LT(Vector3::Distance(a[i], b[i]), 1e-3f) << "vehicle " << i;
}

}  // namespace

namespace {

// A key read in a picture that plays no game frame (a fast display) acts in the next one, once.
TEST_F(FrameRateTest, AKeyReadBetweenGameFramesActsInTheNextOnce) {
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  GamePlay& play = *GamePlay::Instance;
  const int resets = play.ResetCount;
  PushKey(SDLK_r);
  game->Frame(0.004);
  EXPECT_EQ(play.ResetCount, resets) << "no game frame was due";
  game->Frame(kFrame);
  EXPECT_EQ(play.ResetCount, resets + 1);
  game->Frame(kFrame);
  EXPECT_EQ(play.ResetCount, resets + 1) << "the key acts once";
}

}  // namespace
