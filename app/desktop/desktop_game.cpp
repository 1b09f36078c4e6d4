#include "app/desktop/desktop_game.h"

#include <cstdio>
#include <fstream>
#include <future>

#include "app/desktop/desktop_shortcuts.h"
#include "app/desktop/remembered_window.h"
#include "app/game_keys.h"
#include "app/headless/runner.h"
#include "app/headless/script.h"
#include "app/module_loader.h"
#include "app/program_clock.h"
#include "framework/content_paths.h"
#include "gameplay/game_play.h"
#include "platform/ads/ad_network_simulator.h"
#include "platform/ads/house_ad_cards.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/sdl/png_file.h"
#include "platform/backend/sdl/sdl_browser.h"
#include "platform/backend/sdl/sdl_controller_vibrator.h"
#include "platform/camera/screen.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/device/address_opener.h"
#include "platform/device/vibration.h"
#include "platform/input/pointer_input.h"
#include "platform/render/texture.h"

namespace {

// How long a minimised game sleeps between looks at its events.
constexpr double kMinimizedWait = 0.1;

// The window's icon, in the content.
constexpr const char* kWindowIcon = "Icons/vandrel_128.png";

void LogFirstFrame() {
  engine::Debug::Log(engine::Concat("first frame shown ", static_cast<int>(MillisecondsSinceProgramStart()), " ms after start"));
}

// The peak resident memory of this process in megabytes, or -1 where the system does not say.
double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

// The outside services' module (libcurl, libnotify and theirs), or why it did not load.
struct ServicesModule {
  using Install = void (*)(const GameOptions&);
  Install install = nullptr;
  std::string error;
};

ServicesModule LoadServicesModule() {
  ServicesModule module;
  module.install = reinterpret_cast<ServicesModule::Install>(
      ModuleSymbol("vandrel_services", "VandrelInstallServices", module.error));
  return module;
}

void InstallServices(const ServicesModule& module, const GameOptions& options) {
  if (module.install) module.install(options);
  else engine::Debug::LogError("cannot load the outside services (" + module.error + "): the game runs without them");
}

bool PlayingALevel() {
  const GamePlay* play = GamePlay::Instance.Get();
  return play && play->GameState == GameState::Gaming;
}

}  // namespace

DesktopGame::DesktopGame() = default;

DesktopGame::~DesktopGame() {
  session_.reset();  // the engine goes while the GL context still exists
  renderer_.reset();
  window_.reset();
}

bool DesktopGame::Open(const GameOptions& options, std::string& error, bool hidden,
                       const std::function<void()>& beforeMainScene) {
  engine::WindowSettings settings;
  settings.appId = VANDREL_APP_ID;
  settings.fullscreen = options.fullscreen;
  settings.hidden = true;  // shown once it has its place and icon
  settings.vsync = !options.screenshot;
  // An unseen window would play to nobody, at full speed, until killed.
  settings.mustShow = !hidden && !options.screenshot;
  window_ = engine::SdlWindow::Open(settings, error);
  if (!window_ && error.starts_with(engine::SdlWindow::kNoDisplay))
    error += ", use --headless, or SDL_VIDEODRIVER=offscreen with --screenshot";
  if (!window_) return false;
  // The services' libraries load while the renderer and the session start, which need no loader;
  // the window's and the GL driver's are in by now, so neither waits for the other's.
  std::future<ServicesModule> services = std::async(std::launch::async, LoadServicesModule);
  renderer_ = engine::GlRenderer::Create({}, error);
  if (!renderer_) return false;

  session_ = std::make_unique<GameSession>(options);
  // The player sees the simulator's ads as house-ad cards and closes them.
  if (engine::AdNetworkSimulator* ads = engine::AdNetworkSimulator::Installed())
    ads->SetPresenter(std::make_unique<engine::HouseAdCards>());
  engine::Debug::Log(engine::Concat("window ", window_->drawableWidth(), "x", window_->drawableHeight(), " on ",
                                    window_->glDescription(), ", ", renderer_->antialiasing()));
  engine::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
  session_->engine().GetModule<engine::AddressOpener>().SetHandler(&engine::OpenInBrowser);
  const bool started = session_->Start(error, [&] {
    InstallServices(services.get(), options);
    if (beforeMainScene) beforeMainScene();
  });
  if (!started) return false;
  // Screenshots keep the default size, so their pictures repeat whatever the profile holds.
  if (!options.fullscreen && !options.screenshot) PlaceFromProfile();
  ShowIcon(options.contentDir / kWindowIcon);
  if (!hidden) window_->Show();
  return true;
}

void DesktopGame::PlaceFromProfile() {
  const std::optional<engine::WindowRect> place = RememberedWindowPlace();
  if (!place || window_->Place(*place)) return;
  engine::Debug::Log(engine::Concat("the window's remembered place ", place->width, "x", place->height, " at ", place->x,
                                    ",", place->y, " is off the displays there are: it opens at its default place"));
}

void DesktopGame::ShowIcon(const std::filesystem::path& file) {
  const std::shared_ptr<engine::Texture> icon = engine::Texture::FromFile(file);
  if (icon) window_->SetIcon(icon->width(), icon->height(), icon->pixels());
}

void DesktopGame::RememberWindowPlace() const {
  if (const std::optional<engine::WindowRect> place = window_->windowedPlace()) ::RememberWindowPlace(*place);
}

bool DesktopGame::Frame(double realSeconds) {
  const engine::WindowEvents events = window_->Poll(engine::PointerInput::Current());
  if (events.resized) engine::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
  // The window losing the focus is the desktop's way of sending the app to the background.
  if (events.focused && *events.focused == paused_) SetPaused(!*events.focused);
  // So is minimising it, which need not take the focus away first (nor give it back after).
  if (events.minimized) {
    minimized_ = *events.minimized;
    if (minimized_ != paused_ && (minimized_ || window_->hasFocus())) SetPaused(minimized_);
    // A player who puts a level away comes back to the pause overlay, not to cars already moving.
    if (minimized_) pauseOverlayPending_ = true;
  }
  for (const engine::KeyStroke& key : events.keys)
    if (key.key == engine::Key::F11) window_->SetFullscreen(!window_->fullscreen());
  // Shortcuts act where a frame handles input, as the buttons they stand for would: in the first
  // game frame played from now, which may be a later picture's.
  pendingKeys_.insert(pendingKeys_.end(), events.keys.begin(), events.keys.end());
  for (int frames = clock_.Advance(realSeconds); frames > 0; --frames)
    session_->Frame(kFrameSeconds, [&] {
      if (pauseOverlayPending_ && PlayingALevel()) ShowPauseOverlay();
      pauseOverlayPending_ = false;
      for (const engine::KeyStroke& key : pendingKeys_) ApplyShortcut(key);
      pendingKeys_.clear();
    });
  // A lot loaded during these frames is dressed by its objects' first run, at the start of the next
  // one; drawn now it would flash up bare for a frame, so the window keeps the previous picture.
  drawn_ = !minimized_ && (!GamePlay::Instance || GamePlay::Instance->IsLotDressed());
  if (drawn_) renderer_->DrawFrame(window_->drawableWidth(), window_->drawableHeight());
  return !events.quit;
}

void DesktopGame::SetPaused(bool paused) {
  paused_ = paused;
  session_->engine().SetApplicationPaused(paused_);
}

bool DesktopGame::WriteScreenshot(const std::filesystem::path& file) const {
  return engine::WritePng(file, window_->drawableWidth(), window_->drawableHeight(), renderer_->ReadPixels());
}

void DesktopGame::Present() {
  if (!drawn_) return;
  window_->SwapBuffers(renderer_->windowChanges());
  if (!mainShown_ && ShowsMainScene()) {
    mainShown_ = true;
    engine::Debug::Log(engine::Concat("first frame of ", ContentPaths::MainScene, " shown ",
                                      static_cast<int>(MillisecondsSinceProgramStart()), " ms after start"));
  }
  if (shown_++ > 0) return;
  LogFirstFrame();
  FinishStart();
}

// What the first frame (the splash) did not need, set up while it shows: the launch waits half a
// second before the main scene anyway.
void DesktopGame::FinishStart() {
  OpenSound();
  std::string reason;
  if (auto vibrator = engine::SdlControllerVibrator::Open(reason)) {
    session_->engine().GetModule<engine::Vibration>().SetDevice(std::move(vibrator));
  } else {
    engine::Debug::LogWarning("no game controller support (" + reason + "): nothing vibrates");
  }
  if (!renderer_->PrepareScene(reason)) engine::Debug::LogError(reason + ": scenes are not drawn");
}

void DesktopGame::OpenSound() {
  std::string reason;
  using Open = engine::AudioDevice* (*)(std::string&);
  if (const auto open = reinterpret_cast<Open>(ModuleSymbol("vandrel_sound", "VandrelOpenSound", reason))) {
    if (std::unique_ptr<engine::AudioDevice> device{open(reason)}) {
      engine::AudioSystem::Current().SetDevice(std::move(device));
      hasSound_ = true;
      return;
    }
  }
  engine::Debug::LogWarning("no sound device (" + reason + "): the game runs silent");
}

bool DesktopGame::ShowsMainScene() const {
  const engine::Scene* active = session_->engine().scenes().GetActiveScene();
  return active && active->name() == ContentPaths::MainScene;
}

namespace {

// Plays a script as the headless runner does (its snapshots unprinted), after the launch as the
// runner waits for it, so that a screenshot can show any moment a script reaches.
bool PlayScript(GameSession& session, const headless::Script& script, std::string& error) {
  headless::Runner runner(session, script.dt, [](const engine::Json&) {});
  if (!session.RunUntilReady(script.dt)) {
    error = session.NotReadyError();
    return false;
  }
  return runner.Run(script, error);
}

// A content error ends the game: on stderr, and in a message box for a player who started the
// game without a terminal. The exit status, 2.
int StopOnContentError(const DesktopGame& game, const std::string& error) {
  std::fprintf(stderr, "vandrel: %s\n", error.c_str());
  if (game.canDraw()) game.window().ShowError("Vandrel cannot go on", "The game's content is broken: " + error);
  return 2;
}

}  // namespace

int RunDesktop(const GameOptions& options) {
  std::optional<headless::Script> script;
  std::string error;
  if (options.script) {
    script = headless::LoadScriptFile(*options.script, DesktopGame::kFrameSeconds, error);
    if (!script) {
      std::fprintf(stderr, "vandrel: %s\n", error.c_str());
      return 2;
    }
  }
  DesktopGame game;
  if (!game.Open(options, error, false, [&] {
        if (script) headless::PrepareForScript(*script);
      })) {
    if (game.canDraw()) return StopOnContentError(game, error);
    std::fprintf(stderr, "vandrel: %s\n", error.c_str());
    return 2;
  }
  if (script && !PlayScript(game.session(), *script, error)) {
    std::fprintf(stderr, "vandrel: %s: %s\n", options.script->string().c_str(), error.c_str());
    return 2;
  }
  if (options.screenshot) {
    // The picture is the last one drawn: a last frame that kept the previous picture (a lot just
    // loaded, dressed at the next frame's start) plays one more.
    for (int frame = 1; frame <= options.frames || (frame == options.frames + 1 && !game.drewFrame()); ++frame) {
      if (!game.Frame(DesktopGame::kFrameSeconds)) return 0;
      if (error = game.session().ContentError(); !error.empty()) return StopOnContentError(game, error);
      if (frame < options.frames) game.Present();
      else if (frame == 1) LogFirstFrame();  // a single frame is written, not shown
    }
    if (!game.WriteScreenshot(*options.screenshot)) {
      std::fprintf(stderr, "vandrel: %s: cannot write the screenshot\n", options.screenshot->string().c_str());
      return 1;
    }
    return 0;
  }
  double last = engine::SdlWindow::Now();
  while (true) {
    const double now = engine::SdlWindow::Now();
    const bool open = game.Frame(now - last);
    last = now;
    if (!open) break;
    if (error = game.session().ContentError(); !error.empty()) return StopOnContentError(game, error);
    // A minimised window shows nothing: wait for the desktop rather than spin.
    if (game.minimized()) {
      engine::SdlWindow::WaitForEvent(kMinimizedWait);
      continue;
    }
    game.Present();
  }
  game.RememberWindowPlace();
  engine::Debug::Log(engine::Concat("peak resident memory ", static_cast<int>(PeakResidentMegabytes()), " MB"));
  return 0;
}
