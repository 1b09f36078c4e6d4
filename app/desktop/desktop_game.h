#pragma once
// The desktop game: a window with the GL renderer, sound on the mixer (or silence when there is
// no sound device), and the game session, played in whole frames of a fixed time as real time
// passes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/fixed_step_clock.h"
#include "app/game_options.h"
#include "app/game_session.h"
#include "platform/backend/sdl/gl_renderer.h"
#include "platform/backend/sdl/sdl_window.h"

class DesktopGame {
 public:
  // The game's frame time; a display frame of this long plays one game frame.
  static constexpr double kFrameSeconds = desktop::FixedStepClock::kFrameSeconds;

  DesktopGame();
  ~DesktopGame();

  // Opens the window (hidden when `hidden`) and the renderer, and starts the session
  // (`beforeMainScene` as GameSession::Start takes it). False with `error` set when any of them
  // cannot start, and when a window that should be seen would not be (no display: neither hidden
  // nor a screenshot); canDraw() tells whether the window and renderer opened. The window shows
  // once the session has started, at the place the profile remembers (unless full screen or
  // taking a screenshot) and with the game's icon. The sound opens once the first frame is shown
  // (its libraries are not needed before), or the game runs silent; so does the vibration.
  bool Open(const GameOptions& options, std::string& error, bool hidden = false,
            const std::function<void()>& beforeMainScene = {});
  bool canDraw() const { return window_ && renderer_; }
  // Handles the window's events, plays the game frames due after `realSeconds` more of real time
  // (none, one or several; pointer events and keys read so far reach the first of them) and draws
  // the latest state (not while minimised, nor while a lot just loaded is not yet dressed: the
  // window keeps the previous picture for that frame). F11 switches full screen on and off. Losing the focus
  // or being minimised pauses the app, and regaining the focus resumes it; being minimised during
  // a level also opens the pause overlay, which stays up until the player closes it. False once
  // the window has been asked to close.
  bool Frame(double realSeconds);
  // Writes the frame just drawn, before it is shown.
  bool WriteScreenshot(const std::filesystem::path& file) const;
  // Shows the frame just drawn (nothing when the last Frame drew none). After the first, logs how
  // long it took to show since the program started, then opens the sound and the game controller's
  // vibration and builds the scene's shaders, none of which the splash needs.
  void Present();
  // The last Frame drew a picture.
  bool drewFrame() const { return drawn_; }

  GameSession& session() { return *session_; }
  engine::SdlWindow& window() { return *window_; }
  const engine::SdlWindow& window() const { return *window_; }
  engine::GlRenderer& renderer() { return *renderer_; }
  bool hasSound() const { return hasSound_; }
  bool paused() const { return paused_; }
  bool minimized() const { return minimized_; }
  // Keeps the window's place in the profile for the next run (nothing when it was never a plain
  // window, e.g. always full screen).
  void RememberWindowPlace() const;
  // The launch is over: the main scene is the one on screen.
  bool ShowsMainScene() const;

 private:
  void FinishStart();
  void OpenSound();
  // Moves the window to the place the profile remembers, when that is on a display.
  void PlaceFromProfile();
  void ShowIcon(const std::filesystem::path& file);
  void SetPaused(bool paused);

  std::unique_ptr<engine::SdlWindow> window_;
  std::unique_ptr<engine::GlRenderer> renderer_;
  std::unique_ptr<GameSession> session_;
  desktop::FixedStepClock clock_;
  std::vector<engine::KeyStroke> pendingKeys_;  // read, waiting for the next game frame
  bool hasSound_ = false;
  int shown_ = 0;           // frames presented
  bool mainShown_ = false;  // a frame of the main scene has been presented
  bool paused_ = false;     // the window lost the focus or was minimised: the app is paused
  bool minimized_ = false;  // nothing is drawn
  bool drawn_ = false;      // the last Frame drew a picture, which Present shows
  bool pauseOverlayPending_ = false;  // minimised: the next game frame pauses the level on screen
};

// The desktop front end's main loop: until the window closes, or in screenshot mode (one game
// frame per picture, so its pictures repeat) until the picture is written. The process's exit
// code: 2 when the game cannot start (no display, no GL, content that cannot be played) or meets
// such content later.
int RunDesktop(const GameOptions& options);
