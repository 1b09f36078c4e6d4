#pragma once
// One run of the game, shared by the desktop and the headless front ends: the engine, the
// player's profile, the content and the main scene.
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

  // Opens the profile, points the store at the content, applies the project settings, puts in the
  // level file when one is given, sets up the ad network and loads the main scene;
  // `beforeMainScene` runs just before that (the profile is open), then --level sets the level
  // number. False with `error` when the
  // content cannot be played (as far as the start can tell: a level that cannot be loaded shows
  // in ContentError once the first frame has run).
  bool Start(std::string& error, const std::function<void()>& beforeMainScene = {});
  // One frame of `realSeconds`. `input`, when given, runs where the frame handles input, as a
  // button pressed in that frame would: after this frame's physics, before its per-frame calls.
  void Frame(double realSeconds, const std::function<void()>& input = {});

  // Why the started game cannot be played (its controller is missing, a table or the level
  // being loaded is missing or broken); empty while it can. The front ends stop on it.
  std::string ContentError() const;

  engine::Engine& engine() { return *engine_; }
  const GameOptions& options() const { return options_; }

 private:
  bool UseLevelFile(const std::filesystem::path& file, std::string& error);

  GameOptions options_;
  std::unique_ptr<engine::Engine> engine_;
};
