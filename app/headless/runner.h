#pragma once
// The headless runner: drives a game session with a fixed frame time through the real input
// path, and reports what the game holds as JSON lines.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/headless/script.h"
#include "app/headless/snapshot.h"

namespace Vandrel::Game {
class Vehicle;
}
namespace engine {
class RecordingVibrationDevice;
}

namespace headless {

class Runner {
 public:
  // Snapshots go to `out` (stdout by default). The session's vibrator becomes one that records.
  Runner(GameSession& session, double dt, std::function<void(const engine::Json&)> out = {});

  // Runs frames; none once the game has met content it cannot play (GameSession::ContentError).
  void Frames(int n);
  // One pointer event at a ground point (through the camera) or a screen point, then one frame.
  void Pointer(PointerKind kind, engine::Vector2 screenPoint);
  engine::Vector2 ScreenPointOf(engine::Vector2 groundPoint) const;
  // A finger's drag over the ground: a press at `start`, moves of at most kDragStep through the
  // points, a release at the last one; one frame per event.
  void DragAlong(engine::Vector2 start, const std::vector<engine::Vector2>& path);
  static constexpr float kDragStep = 0.15f;
  engine::Vector2 lastPointer() const { return lastPointer_; }
  // A controller operation by name, in one frame where that frame handles input; false (with a
  // log line) when there is no controller.
  bool Call(const std::string& operation);
  // Presses a button by its object's name in one frame, as Call; false with `error` when it
  // cannot be pressed.
  bool Click(const std::string& objectName, std::string& error);
  // One snapshot line on stdout.
  void PrintSnapshot(const std::string& label);

  // Runs a script's steps; false with `error` when a step cannot be carried out or the game has
  // met content it cannot play.
  bool Run(const Script& script, std::string& error);

  Vandrel::Game::Vehicle* FindVehicle(const std::string& id) const;
  double dt() const { return dt_; }

 private:
  GameSession& session_;
  double dt_;
  engine::Vector2 lastPointer_;
  SnapshotMarks marks_;
  engine::RecordingVibrationDevice* haptics_ = nullptr;  // owned by the session's engine
  std::function<void(const engine::Json&)> out_;
};

// What a script sets up before the main scene loads: its services, its preferences, then its ad
// network settings.
void PrepareForScript(const Script& script);
// The --headless entry point: --script, --solve, or a single snapshot of the started game.
int RunHeadless(const GameOptions& options);
// --solve: plays a level file's reference solution.
int RunSolve(const GameOptions& options);

}  // namespace headless
