#pragma once
// One run of the game, shared by the desktop and the headless front ends: the engine, the
// player's profile, the content, and the launch scene that opens the main scene.
#include <functional>
#include <memory>
#include <string>

#include "app/game_options.h"

namespace engine {
class Engine;
}

class GameSession {
 public:
  explicit GameSession(GameOptions options);
  ~GameSession();

  // Frames the launch and the first level may take to get ready before a front end gives up.
  static constexpr int kReadyTimeoutFrames = 600;

  // Opens the profile, points the store at the content, applies the project settings, puts in the
  // level file when one is given, sets up the ad network and loads the launch scene, which opens the
  // main scene a little later; `beforeMainScene` runs just before the launch scene loads (the
  // profile is open), then --level sets the level number. False with `error` when the content
  // cannot be played (as far as the start can tell: the main scene's tables and level show in
  // ContentError once it is open).
  bool Start(std::string& error, const std::function<void()>& beforeMainScene = {});
  // One frame of `realSeconds`. `input`, when given, runs where the frame handles input, as a
  // button pressed in that frame would: after this frame's physics, before its per-frame calls.
  void Frame(double realSeconds, const std::function<void()>& input = {});
  // Frames of `frameSeconds` until the main scene's controller has its level ready to play; false
  // when it is not after `maxFrames`, or the content cannot be played.
  bool RunUntilReady(double frameSeconds, int maxFrames = kReadyTimeoutFrames);
  // Why RunUntilReady returned false: the content error, or that the level never got ready.
  std::string NotReadyError() const;

  // Why the started game cannot be played (the launch opened no main scene, its controller is
  // missing, a table or the level being loaded is missing or broken); empty while it can, and
  // while the launch's splash is still up. The front ends stop on it.
  std::string ContentError() const;

  engine::Engine& engine() { return *engine_; }
  const GameOptions& options() const { return options_; }

 private:
  bool UseLevelFile(const std::filesystem::path& file, std::string& error);

  GameOptions options_;
  std::unique_ptr<engine::Engine> engine_;
};
