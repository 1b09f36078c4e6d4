// The desktop game's window and sound as the player's machine has them.
#include <gtest/gtest.h>

#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "tests/desktop/desktop_fixture.h"

using namespace engine;

namespace {

class DesktopGameTest : public desktoptest::DesktopTest {};

TEST_F(DesktopGameTest, WithoutASoundDeviceTheGameRunsSilentAndSaysSoOnce) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const uint64_t since = Debug::LastSequence();
  StartAt(1);
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_FALSE(game->hasSound());
  Frames(30);
  int silent = 0;
  for (const LogEntry& e : Debug::Since(since)) silent += e.text.find("the game runs silent") != std::string::npos;
  EXPECT_EQ(silent, 1);
}

TEST_F(DesktopGameTest, TheScreenFollowsTheWindowsSize) {
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 600, 800);
  Frames(2);
  EXPECT_EQ(game->window().drawableWidth(), 600);
  EXPECT_EQ(Screen::width(), 600);
  EXPECT_EQ(Screen::height(), 800);
  const gltest::Picture p = Picture();
  EXPECT_EQ(p.width, 600);
  EXPECT_EQ(p.height, 800);
  EXPECT_GT(p.DistinctColors(), 30u);
}

TEST_F(DesktopGameTest, ClosingTheWindowEndsTheLoop) {
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_TRUE(game->Frame(kFrame));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(game->Frame(kFrame));
}

// Stands in for the components that follow the app going to the background (the ads facade).
struct PauseProbe : Component {
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
  std::vector<bool> calls;
};

TEST_F(DesktopGameTest, LosingTheWindowsFocusPausesTheAppAndRegainingItResumes) {
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  PauseProbe* probe = GameObject::Create("PauseProbe")->AddComponent<PauseProbe>();
  const auto focus = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
  };
  focus(SDL_WINDOWEVENT_FOCUS_GAINED);  // already focused: no resume without a pause
  Frames(1);
  EXPECT_TRUE(probe->calls.empty());
  focus(SDL_WINDOWEVENT_FOCUS_LOST);
  Frames(1);
  EXPECT_TRUE(game->paused());
  focus(SDL_WINDOWEVENT_FOCUS_LOST);  // a second loss is no second pause
  Frames(1);
  focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frames(1);
  EXPECT_FALSE(game->paused());
  EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
}

TEST_F(DesktopGameTest, TheSplashIsTheFirstPictureUntilTheMainSceneReplacesIt) {
  GameOptions options;
  options.dataDir = dataDir;
  options.contentDir = AssetStore::DefaultRoot();
  game = std::make_unique<DesktopGame>();
  std::string error;
  const bool opened = game->Open(options, error, true);
  if (!game->canDraw()) GTEST_SKIP() << "no OpenGL context: " << error;
  ASSERT_TRUE(opened) << error;
  const Color splashBlue{0.14f, 0.3f, 0.56f};  // the launch scene's background
  Frames(1);
  EXPECT_FALSE(game->ShowsMainScene());
  EXPECT_LT(gltest::Distance(Picture().At(4, 4), splashBlue), 0.06f);
  int frames = 1;
  for (; frames < 120 && !game->ShowsMainScene(); ++frames) Frames(1);
  EXPECT_GE(frames, 30) << "half a second of frames of 1/60 s";
  Frames(1);
  EXPECT_TRUE(game->ShowsMainScene());
  EXPECT_GT(gltest::Distance(Picture().At(4, 4), splashBlue), 0.2f) << "the lot's scenery has replaced the splash";
}

}  // namespace
