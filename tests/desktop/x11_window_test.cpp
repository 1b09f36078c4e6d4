// On an X11 window (run under a virtual display by with_xvfb.sh; skipped elsewhere) the software
// renderer's frames copy into the window only what they drew again: what the window shows must be
// the whole picture all the same, frame by frame, and after it lost its picture or changed size.
#include <gtest/gtest.h>

#include <string_view>

#include "tests/desktop/desktop_fixture.h"

// Last: Xlib's macros (None, Bool...) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

using namespace engine;

namespace {

class X11WindowTest : public desktoptest::DesktopTest {
 protected:
  void SetUp() override {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") GTEST_SKIP() << "not on an X11 display (see with_xvfb.sh)";
    StartAt(1);
    if (IsSkipped() || HasFatalFailure()) return;
    if (game->renderer().antialiasing() != "edge smoothing") GTEST_SKIP() << "a GPU driver: its windows swap whole";
    game->window().Show();
    Settle();
  }

  static SDL_Window* Window() { return SDL_GL_GetCurrentWindow(); }
  // Lets the server map, expose or resize the window, and the game see it.
  void Settle() {
    for (int i = 0; i < 10; ++i) {
      SDL_Delay(20);
      Frames(1);
    }
  }
  int AllPixels() const { return game->window().drawableWidth() * game->window().drawableHeight(); }

  // Pixels where the window on the screen differs from the picture drawn (the back buffer).
  long WindowDiffersFromPicture() const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    EXPECT_TRUE(SDL_GetWindowWMInfo(Window(), &info)) << SDL_GetError();
    const gltest::Picture drawn = Picture();
    XImage* shown = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, drawn.width, drawn.height,
                              AllPlanes, ZPixmap);
    if (!shown) {
      ADD_FAILURE() << "cannot read the window";
      return -1;
    }
    long differing = 0;
    for (int y = 0; y < drawn.height; ++y)
      for (int x = 0; x < drawn.width; ++x) {
        const uint8_t* p = &drawn.rgba[(static_cast<size_t>(y) * drawn.width + x) * 4];
        const unsigned long expected = (p[0] << 16) | (p[1] << 8) | p[2];
        differing += (XGetPixel(shown, x, y) & 0xffffff) != expected;
      }
    XDestroyImage(shown);
    return differing;
  }
};

TEST_F(X11WindowTest, ADrivingCarShowsInTheWindowAsTheWholePicture) {
  ASSERT_NE(game->renderer().windowChanges(), nullptr) << "this driver's X11 window copies no changes";
  EXPECT_EQ(WindowDiffersFromPicture(), 0);
  for (const auto& drag : SolutionOf("level_001.json")) MouseDrag(StartMarkerOf(drag.id), drag.path);
  int partial = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Frames(1);
    const int drawn = game->renderer().stats().windowPixels;
    partial += drawn > 0 && drawn < AllPixels() / 2;
    ASSERT_EQ(WindowDiffersFromPicture(), 0) << "frame " << frame << " of the drive";
  }
  EXPECT_GT(partial, 10) << "the drive was not copied in parts";
}

// Hidden and shown again the window has lost its picture, which nothing moving would bring back;
// a new size makes the back buffer anew, which is drawn whole.
TEST_F(X11WindowTest, AWindowThatLostItsPictureOrSizeGetsItWhole) {
  SDL_HideWindow(Window());
  Settle();
  SDL_ShowWindow(Window());
  SDL_Delay(50);
  Frames(1);
  EXPECT_EQ(game->renderer().stats().windowPixels, 0) << "the scene is meant to be still here";
  EXPECT_EQ(WindowDiffersFromPicture(), 0) << "the window was not given its picture again";

  SDL_SetWindowSize(Window(), 500, 900);
  bool drawnWhole = false;
  for (int i = 0; i < 20 && game->window().drawableWidth() != 500; ++i) {
    SDL_Delay(20);
    Frames(1);
    drawnWhole = drawnWhole || game->renderer().stats().windowPixels == AllPixels();
  }
  ASSERT_EQ(game->window().drawableWidth(), 500);
  EXPECT_TRUE(drawnWhole);
  Frames(1);
  EXPECT_EQ(WindowDiffersFromPicture(), 0);
}

}  // namespace
