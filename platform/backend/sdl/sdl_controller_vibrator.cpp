/*
 * Turns vibration requests into timed rumble pulses on a game controller. Both play calls need a
 * controller that can rumble, queue pulses stamped with SDL's millisecond clock, then call Pump to
 * start what is due at once. Later pulses start only when Pump is called again, so it has to be
 * called regularly.
 */
#include "platform/backend/sdl/sdl_controller_vibrator.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

std::unique_ptr<SdlControllerVibrator> SdlControllerVibrator::Open(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    reason = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlControllerVibrator>(new SdlControllerVibrator());
}

SdlControllerVibrator::~SdlControllerVibrator() {
  // The controller is closed while the subsystem that Open started still runs.
  CloseController();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlControllerVibrator::CloseController() {
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  controller_ = nullptr;
}

// Keeps the open controller for as long as it is attached. Otherwise it closes it and scans SDL's
// list, closing again each candidate that cannot rumble.
void* SdlControllerVibrator::Controller() {
  if (controller_ && SDL_GameControllerGetAttached(static_cast<SDL_GameController*>(controller_))) return controller_;
  CloseController();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* candidate = SDL_GameControllerOpen(i);
    if (!candidate) continue;
    if (SDL_GameControllerHasRumble(candidate)) {
      Debug::Log(std::string("vibration on the game controller ") + SDL_GameControllerName(candidate));
      controller_ = candidate;
      return controller_;
    }
    SDL_GameControllerClose(candidate);
  }
  return nullptr;
}

bool SdlControllerVibrator::HasController() { return Controller() != nullptr; }

void SdlControllerVibrator::PlayPattern(const std::vector<int64_t>& pattern, int /*repeat*/) {
  if (!Controller()) return;
  uint64_t at = SDL_GetTicks64();
  // Entries alternate off and on, beginning with off, and negative ones count as 0. Played at
  // 1000, {0, 100, 50, 200} queues 100 ms at 1000 and 200 ms at 1150.
  for (size_t i = 0; i < pattern.size(); ++i) {
    const uint64_t ms = static_cast<uint64_t>(std::max<int64_t>(pattern[i], 0));
    const bool on = i % 2 == 1;
    if (on && ms > 0) pending_.push_back({at, static_cast<uint32_t>(std::min<uint64_t>(ms, UINT32_MAX)), kPatternStrength});
    at += ms;
  }
  Pump();
}

void SdlControllerVibrator::PlayDefault() {
  if (!Controller()) return;
  pending_.push_back({SDL_GetTicks64(), kDefaultMilliseconds, kDefaultStrength});
  Pump();
}

void SdlControllerVibrator::Pump() {
  if (pending_.empty()) return;
  auto* controller = static_cast<SDL_GameController*>(Controller());
  if (!controller) {
    // Pulses left in the queue would all be overdue, and start together, once another controller
    // is connected.
    pending_.clear();
    return;
  }
  const uint64_t now = SDL_GetTicks64();
  // A pulse that starts replaces the one running, as the steps of a pattern follow each other.
  std::stable_sort(pending_.begin(), pending_.end(), [](const Pulse& a, const Pulse& b) { return a.startMs < b.startMs; });
  // After the sort the due pulses are at the front. When Pump comes late, several are sent in turn
  // and the last one stays.
  size_t due = 0;
  while (due < pending_.size() && pending_[due].startMs <= now) {
    const Pulse& p = pending_[due++];
    if (SDL_GameControllerRumble(controller, p.strength.low, p.strength.high, p.durationMs) != 0)
      Debug::LogWarning(std::string("the game controller does not rumble: ") + SDL_GetError());
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
}

}  // namespace engine
