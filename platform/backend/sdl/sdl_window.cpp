/*
 * Opens the game's window and turns SDL's event queue into what the engine takes. Poll queues
 * mouse and finger input on PointerInput and returns keys, focus and size changes as WindowEvents.
 * Pointer positions are converted with the sizes RefreshDrawableSize stores, so these are read
 * again at each size event. Poll and SwapBuffers share two flags: an exposed window gets a full
 * copy with the next frame, and a resize after a copied frame forces a swap.
 */
#include "platform/backend/sdl/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <map>

#include "platform/backend/sdl/kept_window.h"
#include "platform/backend/sdl/pointer_mapping.h"
#include "platform/backend/sdl/stderr_capture.h"
#include "platform/input/pointer_input.h"

namespace engine {
namespace {

SDL_Window* AsWindow(void* w) { return static_cast<SDL_Window*>(w); }

// SDL finger ids are arbitrary 64-bit values; the engine wants small ids that do not clash with
// the mouse (pointer 0).
class FingerIds {
 public:
  // Gives a new finger the lowest free id from 1 up, and a known one the id it has. With 1 and 3
  // in use, the next finger gets 2.
  int Acquire(SDL_FingerID finger) {
    const auto it = ids_.find(finger);
    if (it != ids_.end()) return it->second;
    int id = 1;
    for (bool taken = true; taken; ++id) {
      taken = false;
      for (const auto& [f, used] : ids_) taken = taken || used == id;
      if (!taken) break;
    }
    ids_[finger] = id;
    return id;
  }
  // Gives -1 for a finger that is not down, so that Poll drops its moves and releases.
  int Find(SDL_FingerID finger) const {
    const auto it = ids_.find(finger);
    return it == ids_.end() ? -1 : it->second;
  }
  void Release(SDL_FingerID finger) { ids_.erase(finger); }

 private:
  std::map<SDL_FingerID, int> ids_;
};

// The ids have to last from one Poll to the next, as a finger can stay down over many of them.
FingerIds& Fingers() {
  static FingerIds ids;
  return ids;
}

std::string CurrentVideoDriver() {
  // SDL gives null while no video driver runs, and a std::string must not be built from null.
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "";
}

bool ShowsWindows(const std::string& videoDriver) {
  return videoDriver != "offscreen" && videoDriver != "dummy" && videoDriver != "evdev";
}

// Why nothing can be seen, for a driver that shows no windows.
std::string NoDisplayError(const std::string& videoDriver) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as unset.
  const bool unset = !(x11 && *x11) && !(wayland && *wayland);
  return std::string(SdlWindow::kNoDisplay) + "SDL's video driver \"" + videoDriver + "\" shows no window" +
         (unset ? " (neither DISPLAY nor WAYLAND_DISPLAY is set)" : "");
}

// Keycodes follow the keyboard layout, so Z is the key that types z, wherever it sits.
Key KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_z: return Key::Z;
    case SDLK_r: return Key::R;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_F11: return Key::F11;
    case SDLK_ESCAPE: return Key::Escape;
    default: return Key::Other;
  }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings, std::string& error) {
  // X11 and Wayland name the window's program by these, read when the video starts, and desktops
  // match the name to the program's desktop entry. One the player has set is kept.
  if (!settings.appId.empty()) {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", settings.appId.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", settings.appId.c_str(), 0);
  }
  // Probing for a display (Wayland, X11, GL drivers) prints to stderr; that goes to the log.
  StderrCapture probe;
  // The capture has to exist before the video starts, and what it caught is logged whether or not
  // a window came of it.
  std::unique_ptr<SdlWindow> window = OpenWindow(settings, error);
  LogCaptured(probe, "video");
  return window;
}

std::unique_ptr<SdlWindow> SdlWindow::OpenWindow(const WindowSettings& settings, std::string& error) {
  // Which driver SDL picked is known only once its video runs, so this check is handed to
  // OpenGlWindow and not made up front.
  const auto refuseUnseen = [&settings](std::string& why) {
    if (!settings.mustShow || ShowsWindows(CurrentVideoDriver())) return true;
    why = NoDisplayError(CurrentVideoDriver());
    return false;
  };
  GlWindow opened;
  if (!OpenGlWindow(settings, opened, error, refuseUnseen)) return nullptr;
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->window_ = opened;
  // Read now, so that the sizes and the windowed place are right before the first event arrives.
  w->RefreshDrawableSize();
  w->RememberPlaceIfWindowed();
  return w;
}

SdlWindow::~SdlWindow() { CloseGlWindow(window_); }

bool SdlWindow::showsOnScreen() const { return ShowsWindows(CurrentVideoDriver()); }

void SdlWindow::ShowError(const std::string& title, const std::string& text) const {
  if (showsOnScreen()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), AsWindow(window_.window));
}

std::string SdlWindow::glDescription() const {
  // glGetString gives null on an error, such as having no current context.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?");
}

// The two sizes can differ on high-density displays: a window of 1280 x 720 may have a drawable of
// 2560 x 1440.
void SdlWindow::RefreshDrawableSize() {
  SDL_GetWindowSize(AsWindow(window_.window), &windowWidth_, &windowHeight_);
  SDL_GL_GetDrawableSize(AsWindow(window_.window), &drawableWidth_, &drawableHeight_);
  if (drawableWidth_ < 1 || drawableHeight_ < 1) {  // some drivers report nothing for hidden windows
    drawableWidth_ = windowWidth_;
    drawableHeight_ = windowHeight_;
  }
}

// Empties the queue in one call. For focus and minimising the last change wins: focus lost and
// regained within one poll is reported as true. A quit or a resize, once seen, stays set.
WindowEvents SdlWindow::Poll(PointerInput& pointers) {
  WindowEvents out;
  SDL_Event e;
  // Reads the sizes at each call, so pointer events that follow a resize in the same queue are
  // converted with the new size.
  const auto size = [this] { return SurfaceSize{windowWidth_, windowHeight_, drawableWidth_, drawableHeight_}; };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
          // SDL can send both events for one resize. The second finds the drawable size unchanged,
          // so it does not swap again.
          const int oldW = drawableWidth_, oldH = drawableHeight_;
          RefreshDrawableSize();
          RememberPlaceIfWindowed();
          // A driver gives the back buffer its new size at a swap; copies alone would go on
          // drawing into the old one. It holds the picture the window shows: nothing flashes.
          if (copiesChanges_ && (oldW != drawableWidth_ || oldH != drawableHeight_))
            SDL_GL_SwapWindow(AsWindow(window_.window));
          out.resized = out.resized || oldW != drawableWidth_ || oldH != drawableHeight_;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          // Stays set until the next SwapBuffers, which then redraws the whole window.
          exposed_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
          RememberPlaceIfWindowed();
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          out.minimized = true;
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
          out.minimized = false;
          RememberPlaceIfWindowed();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          out.focused = false;
          if (mouseDown_) {  // a press that loses the window would otherwise never end
            mouseDown_ = false;
            // The focus event carries no position, so the one PointerInput holds is used. With
            // mouseDown_ cleared, the button's real release is ignored later and the press ends
            // just once.
            pointers.QueueUp(pointers.position(), 0);
          }
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          out.focused = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id. The finger events below handle
        // them, so taking both would count one touch twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        pointers.QueueDown(MouseToScreenPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y), size()), 0);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pointers.QueueMove(MouseToScreenPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), size()), 0);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        pointers.QueueUp(MouseToScreenPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y), size()), 0);
        break;
      case SDL_FINGERDOWN:
        // SDL gives finger positions as fractions of the window, 0 to 1, and not in the mouse's
        // units, hence the separate conversion.
        pointers.QueueDown(TouchToScreenPoint(e.tfinger.x, e.tfinger.y, size()), Fingers().Acquire(e.tfinger.fingerId));
        break;
      case SDL_FINGERMOTION:
        if (const int id = Fingers().Find(e.tfinger.fingerId); id >= 0)
          pointers.QueueMove(TouchToScreenPoint(e.tfinger.x, e.tfinger.y, size()), id);
        break;
      case SDL_FINGERUP:
        if (const int id = Fingers().Find(e.tfinger.fingerId); id >= 0) {
          pointers.QueueUp(TouchToScreenPoint(e.tfinger.x, e.tfinger.y, size()), id);
          // The id is freed only after the release has been queued under it; the next finger down
          // may then get it.
          Fingers().Release(e.tfinger.fingerId);
        }
        break;
      case SDL_KEYDOWN:
        // A key held down counts as one stroke.
        if (e.key.repeat) break;
        out.keys.push_back({KeyOf(e.key.keysym.sym), (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0});
        break;
      default:
        break;
    }
  }
  return out;
}

void SdlWindow::SwapBuffers(const TexelRects* changesOnly) {
  if (!changesOnly) {
    SDL_GL_SwapWindow(AsWindow(window_.window));
  } else if (exposed_) {
    TexelRects all;
    all.Add({0, 0, drawableWidth_, drawableHeight_});
    CopyToWindow(all);
  } else {
    CopyToWindow(*changesOnly);
  }
  // By now the window is up to date as a whole: swapped, copied in full, or never exposed.
  exposed_ = false;
  // Tells Poll whether a resize needs a swap before more copies are made.
  copiesChanges_ = changesOnly != nullptr;
}

// Given no event to fill, SDL leaves the pending one in the queue for Poll. The time is cut to
// whole milliseconds, so 0.0005 seconds does not wait.
void SdlWindow::WaitForEvent(double seconds) { SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000)); }

std::vector<WindowRect> SdlWindow::DisplayBounds() {
  std::vector<WindowRect> displays;
  // On an error SDL gives a negative count, and the list stays empty. A display whose bounds
  // cannot be read is left out.
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
  }
  return displays;
}

bool SdlWindow::Place(const WindowRect& place) {
  if (!IsUsablePlace(place, DisplayBounds())) return false;
  SDL_SetWindowSize(AsWindow(window_.window), place.width, place.height);
  SDL_SetWindowPosition(AsWindow(window_.window), place.x, place.y);
  // Records the new place at once, without waiting for the move and size events.
  RememberPlaceIfWindowed();
  return true;
}

void SdlWindow::RememberPlaceIfWindowed() {
  constexpr Uint32 kNotPlain = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
  // In these states the window's bounds are not the ones to return to, so the last plain place is
  // kept.
  if (SDL_GetWindowFlags(AsWindow(window_.window)) & kNotPlain) return;
  WindowRect place;
  SDL_GetWindowPosition(AsWindow(window_.window), &place.x, &place.y);
  SDL_GetWindowSize(AsWindow(window_.window), &place.width, &place.height);
  windowedPlace_ = place;
}

void SdlWindow::Show() { SDL_ShowWindow(AsWindow(window_.window)); }

void SdlWindow::SetIcon(int width, int height, const std::vector<uint8_t>& rgba) {
  // SDL would read past the end of a buffer that is too short: 32 x 32 pixels need exactly 4096
  // bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return;
  // The surface points into `rgba` and copies nothing, so it must be freed before the caller's
  // pixels go. SDL takes a non-const pointer, hence the cast.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(AsWindow(window_.window), icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
}

bool SdlWindow::fullscreen() const {
  return (SDL_GetWindowFlags(AsWindow(window_.window)) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool SdlWindow::hasFocus() const { return (SDL_GetWindowFlags(AsWindow(window_.window)) & SDL_WINDOW_INPUT_FOCUS) != 0; }

void SdlWindow::SetFullscreen(bool on) {
  SDL_SetWindowFullscreen(AsWindow(window_.window), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

double SdlWindow::Now() {
  // The counter's frequency is fixed while the system runs, so it is asked for once.
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

}  // namespace engine
