// The desktop game's window and sound as the player's machine has them.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

#include "app/desktop/remembered_window.h"
#include "platform/backend/sdl/stderr_capture.h"
#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "screens/paused_screen.h"
#include "tests/desktop/desktop_fixture.h"

using namespace engine;

namespace engine {
// GoogleTest looks this up through the namespace of the argument's type, so it has to stand in
// engine. With it, a failed comparison of two places reads as "400x600 at 120,80" rather than as a
// dump of bytes.
void PrintTo(const WindowRect& r, std::ostream* os) { *os << r.width << "x" << r.height << " at " << r.x << "," << r.y; }
}  // namespace engine

namespace {

class DesktopGameTest : public desktoptest::DesktopTest {};

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* before = std::getenv(name);
    // The value is copied at once because the setenv below may invalidate the pointer that getenv
    // returned.
    if (before) saved_ = before;
    // Kept apart from the saved text so that the destructor can tell a variable that was unset
    // from one that was set to an empty string: the first is unset again, the second is set back
    // to empty.
    had_ = before != nullptr;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, saved_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // The pointer is kept, not the text, so the name must outlive the object; the string literals
  // passed in this test do.
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

// For both devices the game starts with stderr captured, and the captured lines are then compared
// with the entries logged since just before the start.
TEST_F(DesktopGameTest, WithoutASoundDeviceTheGameRunsSilentAndSaysSoInOneLine) {
  // No such driver; and ALSA asked for a card that is not there, which it complains about.
  const std::pair<const char*, const char*> devices[] = {{"no-such-driver", ""}, {"alsa", "hw:99,0"}};
  for (const auto& [driver, device] : devices) {
    SCOPED_TRACE(driver);
    // The previous round's game is closed before the sequence number is read, so whatever its
    // shutdown logs is not counted in this round.
    game.reset();
    const uint64_t since = Debug::LastSequence();
    std::string printed;
    {
      ScopedEnv audioDriver("SDL_AUDIODRIVER", driver);
      ScopedEnv audioDevice("AUDIODEV", device);
      StderrCapture terminal;
      StartAt(1);
      // The capture is finished inside the block, while both variables are still set; leaving the
      // block then puts the environment back before anything is checked.
      printed = terminal.Finish();
    }
    // A skip or a fatal failure inside a helper returns from that helper alone, so the test has to
    // look for it and leave before it touches the game.
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_FALSE(game->hasSound());
    // Playing on for a while would show a message that is repeated during play as a count above
    // one.
    Frames(30);
    int silent = 0;
    std::set<std::string> echoed;
    for (const LogEntry& e : Debug::Since(since)) {
      silent += e.text.find("the game runs silent") != std::string::npos;
      if (e.level == LogLevel::Info) echoed.insert(e.text);
      // The set holds lines as the terminal shows them: warnings and errors carry a prefix,
      // information does not.
      if (e.level == LogLevel::Warning) echoed.insert("warning: " + e.text);
      if (e.level == LogLevel::Error) echoed.insert("error: " + e.text);
    }
    EXPECT_EQ(silent, 1);
    std::istringstream lines(printed);
    // Membership is all that is checked here, not order or repetition; a line from the sound
    // library itself would match no log entry and fail.
    for (std::string line; std::getline(lines, line);)
      EXPECT_TRUE(echoed.count(line)) << "printed by something other than the game's log: " << line;
  }
}

TEST_F(DesktopGameTest, AWindowNobodyCanSeeIsRefusedUnlessItIsHiddenOrTakesAScreenshot) {
  // The tests' driver is the offscreen one: a window there is never seen.
  GameOptions options;
  options.dataDir = dataDir;
  options.contentDir = engine::AssetStore::DefaultRoot();
  game = std::make_unique<DesktopGame>();
  std::string error;
  EXPECT_FALSE(game->Open(options, error, /*hidden=*/false));
  // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
  // test. An error starting with "cannot" means no window could be made, which says nothing about
  // the refusal under test.
  if (error.rfind("cannot", 0) == 0) GTEST_SKIP() << "no window at all: " << error;
  EXPECT_EQ(error.rfind("no display: ", 0), 0u) << error;
  EXPECT_NE(error.find("use --headless, or SDL_VIDEODRIVER=offscreen with --screenshot"), std::string::npos) << error;
  EXPECT_FALSE(game->canDraw());
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";

  // Nothing else in the options changes, so the screenshot path alone turns the refusal into a
  // successful opening.
  options.screenshot = dataDir / "shot.png";
  game = std::make_unique<DesktopGame>();
  EXPECT_TRUE(game->Open(options, error, /*hidden=*/false)) << error;
}

TEST_F(DesktopGameTest, ContentThatCannotBePlayedIsNamedOnceTheSplashHasOpenedTheMainScene) {
  // With the window up, the front end can show the player why (RunDesktop: a message box, status 2).
  const std::filesystem::path content = dataDir / "content";
  std::filesystem::copy(engine::AssetStore::DefaultRoot(), content, std::filesystem::copy_options::recursive);
  // The file is removed from the copy made above, so the content that other tests load stays
  // whole.
  std::filesystem::remove(content / "Table/skin.0.json");
  GameOptions options;
  options.dataDir = dataDir / "data";
  options.contentDir = content;
  game = std::make_unique<DesktopGame>();
  std::string error;
  const bool opened = game->Open(options, error, /*hidden=*/true);
  // Checked before the result of Open, so that a machine without OpenGL skips the test instead of
  // failing it.
  if (!game->canDraw()) GTEST_SKIP() << "no OpenGL context: " << error;
  EXPECT_TRUE(opened) << "the splash needs no table: " << error;
  // Stops at the first content error, or after 120 frames so that an error that never comes fails
  // below instead of hanging.
  for (int i = 0; i < 120 && game->session().ContentError().empty(); ++i) Frames(1);
  EXPECT_TRUE(game->ShowsMainScene());
  EXPECT_EQ(game->session().ContentError(), "Table/skin.0.json: the skin table is missing");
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
  // The right size alone would also fit a blank picture; a count of colours above 30 shows that
  // something was drawn.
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
  // Repeated calls are recorded too, so comparing the whole list checks both the order and the
  // number of calls.
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
  std::vector<bool> calls;
};

// Queues the event without changing the real window; the tests see its effect after the next
// frame. It needs a current OpenGL window to take the ID from.
void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
}

TEST_F(DesktopGameTest, LosingTheWindowsFocusPausesTheAppAndRegainingItResumes) {
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  PauseProbe* probe = GameObject::Create("PauseProbe")->AddComponent<PauseProbe>();
  const auto focus = PushWindowEvent;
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
  // Two losses and one gain have to leave exactly one pause and one resume.
  EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(PausedScreen::Instance) << "a look at another window is no reason to stop the game";
}

// Minimising also opens the pause overlay, which outlasts the window's return: the player closes it.
TEST_F(DesktopGameTest, MinimisingPausesTheAppAndTheFocusComingBackResumesIt) {
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  PauseProbe* probe = GameObject::Create("PauseProbe")->AddComponent<PauseProbe>();
  ASSERT_FALSE(PausedScreen::Instance);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // with the focus kept, as some desktops do
  Frames(1);
  EXPECT_TRUE(game->minimized());
  EXPECT_TRUE(game->paused());
  EXPECT_TRUE(PausedScreen::Instance) << "minimised without the pause overlay";
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);  // shown again, the focus still elsewhere
  Frames(1);
  EXPECT_FALSE(game->minimized());
  // Being visible again is not enough to resume: the app stays paused until the focus is back.
  EXPECT_TRUE(game->paused());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frames(1);
  EXPECT_FALSE(game->paused());
  EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
  EXPECT_TRUE(PausedScreen::Instance) << "the overlay went without the player";
  // The app's pause and the overlay's are separate: the app has resumed, yet game time stands
  // still while the overlay is open.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // Minimised again with the overlay up: still one overlay, and Escape closes it.
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  Frames(1);
  // A single Escape has to close the overlay and set game time going again, even after the second
  // minimising.
  PushKey(SDLK_ESCAPE);
  Frames(1);
  EXPECT_FALSE(PausedScreen::Instance);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(DesktopGameTest, F11SwitchesFullScreenOnAndOff) {
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_FALSE(game->window().fullscreen());
  PushKey(SDLK_F11);
  Frames(1);
  EXPECT_TRUE(game->window().fullscreen());
  PushKey(SDLK_F11);
  Frames(1);
  EXPECT_FALSE(game->window().fullscreen());
}

// The window's place in the profile: the next run opens there; a place that no display shows, or
// a stored value that is no number, opens at the default place instead.
class RememberedWindowTest : public desktoptest::DesktopTest {
 protected:
  // Asks SDL for the place of the actual window, not the game or the stored values, so it needs a
  // game that is open.
  static WindowRect Place() {
    WindowRect r;
    SDL_GetWindowPosition(SDL_GL_GetCurrentWindow(), &r.x, &r.y);
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &r.width, &r.height);
    return r;
  }
  static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;
};

TEST_F(RememberedWindowTest, TheNextRunOpensWhereThePlayerLeftTheWindow) {
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(Place().width, kDefaultWidth);
  EXPECT_EQ(Place().height, kDefaultHeight);
  // It fits that display whole: 120 + 400 = 520 across and 80 + 600 = 680 down. The size also
  // differs from the default, so a forgotten place cannot pass.
  const WindowRect moved{120, 80, 400, 600};  // on the offscreen driver's 1024 x 768 display
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), moved.width, moved.height);
  SDL_SetWindowPosition(SDL_GL_GetCurrentWindow(), moved.x, moved.y);
  Frames(1);
  game->RememberWindowPlace();  // as the player closing the window does
  game.reset();
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(Place(), moved);
  EXPECT_EQ(Screen::width(), moved.width) << "the screen follows the remembered size";
  EXPECT_EQ(Screen::height(), moved.height);
}

TEST_F(RememberedWindowTest, APlaceOffTheDisplaysOrAValueThatIsNoNumberOpensAtTheDefault) {
  // A good place that the last two cases store first and then spoil in one key, so the width alone
  // is at fault there. The end of the test opens with it unspoilt, which shows that the defaults
  // came from the bad values and not from ignoring the store.
  const WindowRect usable{120, 80, 400, 600};
  const struct {
    const char* why;
    std::function<void()> store;
  } cases[] = {
      {"off to the right of the display", [] { RememberWindowPlace({5000, 80, 400, 600}); }},
      {"its title bar above the display", [] { RememberWindowPlace({120, -300, 400, 600}); }},
      {"too narrow to use", [] { RememberWindowPlace({120, 80, 20, 600}); }},
      {"no width", [&] { RememberWindowPlace(usable); Prefs::DeleteKey("WindowWidth"); }},
      {"a width that is no number", [&] { RememberWindowPlace(usable); Prefs::SetString("WindowWidth", "wide"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    game.reset();
    StartAt(1, c.store);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_EQ(Place().width, kDefaultWidth);
    // One bad value discards the whole size: where the width alone is spoilt, the stored height of
    // 600 must not survive either.
    EXPECT_EQ(Place().height, kDefaultHeight);
  }
  game.reset();
  StartAt(1, [&] { RememberWindowPlace(usable); });
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(Place(), usable) << "the same place, on the display, is used";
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
  // Starts at 1 to count the frame already played for the splash picture.
  int frames = 1;
  for (; frames < 120 && !game->ShowsMainScene(); ++frames) Frames(1);
  // 30 frames of 1/60 s make 0.5 s. If the main scene never came, the loop would end at 120 and
  // pass here, but the check of the main scene below would fail.
  EXPECT_GE(frames, 30) << "half a second of frames of 1/60 s";
  Frames(1);
  EXPECT_TRUE(game->ShowsMainScene());
  // The limit is well above the 0.06 allowed for a match with the splash, so a slight change of
  // shade does not count as a new picture.
  EXPECT_GT(gltest::Distance(Picture().At(4, 4), splashBlue), 0.2f) << "the lot's scenery has replaced the splash";
}

}  // namespace
